#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Node.h"
#include "fight/MenuScreens.h"
#include "ui/Widget.h"

namespace eng::ui {
class ScrollView;
}

// The coin shop of the main screen: one row per item of the main shop list with its icon,
// description, price, owned count and buy button. The node holds the logic and sits under
// the screen with tag 2000, so other panels can find it to refresh the owned counts; the rows
// live in the layout root that createShop hands back.
class ShopUI : public eng::Node {
  public:
    static constexpr int TAG = 2000;
    // Distance between the tops of two rows of the list.
    static constexpr float kRowPitch = 77.f;

    // Builds the shop layout (kind 0: the coin shop, placed at (43, 40)) and its ShopUI node,
    // adds the node to `parent` and returns the layout root for the caller to place. With a
    // close handler the close button is shown and calls it.
    static std::shared_ptr<eng::ui::Widget> createShop(eng::Node* parent, CREATE_TYPE type,
                                                       int kind,
                                                       eng::ui::TouchCallback closeHandler = {});

    // Fills the list from the shop layout root. Buy buttons stay locked until a stage has been
    // won, and while the level-up guide runs.
    void initShop(eng::ui::Widget* root, CREATE_TYPE type, int kind);
    void buyClicked(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    // Rewrites every row's owned count from the saved stock.
    void updateScrollViewHaveNums();
    virtual void updateUI() {}

    // Keeps the buy buttons' look in step with whether they can be pressed: the level-up
    // guide unlocks them from outside the shop.
    void update(float dt) override;

    int32_t shopKind = 0;
    eng::ui::ScrollView* scrollView = nullptr;
};
