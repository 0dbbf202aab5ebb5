#pragma once

#include <memory>
#include <string>

#include "core/Scene.h"
#include "fight/MenuScreens.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/CommonDlg.h"
#include "menus/CommonLayer.h"
#include "menus/MenuWidgets.h"
#include "ui/Text.h"

// Menu tests that leave for the hub: the hub is a stand-in scene, so a test sees that the
// screen went there without building the hub itself.
class ScreenTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        savedScreens_ = menuScreens();
        menuScreens().mainUI = [this](CREATE_TYPE type) {
            hubType = type;
            auto hub = eng::Scene::create();
            hub->setName("hub");
            return hub;
        };
    }
    void TearDown() override {
        MenuTest::TearDown();
        menuScreens() = savedScreens_;
    }

    // Runs frames until the running scene is the hub (transitions take their time).
    bool reachesHub(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (running() && running()->getName() == "hub") return true;
            frame();
        }
        return false;
    }

    // The screen layer of type T in the running scene, or null.
    template <class T>
    static T* screen() {
        if (!running()) return nullptr;
        for (const auto& child : running()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }

    // The text of the dialog open on `parent`, or "" when none is.
    static std::string dialogText(eng::Node* parent) {
        for (const auto& child : parent->getChildren())
            if (auto* dlg = dynamic_cast<CommonDlg*>(child.get()))
                if (auto* label = MenuWidgets::find<eng::ui::Text>(dlg->dialogRoot, "Label_888"))
                    return label->getString();
        return "";
    }

    CREATE_TYPE hubType = CREATE_TYPE(0);

  private:
    MenuScreens savedScreens_;
};
