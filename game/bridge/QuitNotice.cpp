/*
 * Puts a short-lived label into the running scene. The text is looked up first, then an older
 * notice is found by its tag and removed, and the new label gets an action sequence that waits,
 * fades and removes it.
 */
#include "bridge/QuitNotice.h"

#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "config/MsgTable.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/Label.h"
#include "platform/Log.h"

namespace BRIDGE {

namespace {
// Long enough to read, and gone about when a second press would no longer quit.
constexpr float kShownSeconds = 1.5f;
// Added to the time above: the label is gone after 1.5 + 0.5 = 2 seconds.
constexpr float kFadeSeconds = 0.5f;
constexpr int kNoticeZ = 100000;
}  // namespace

void showQuitNotice() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return;
    const std::string& text = CONFIG::msgText(kQuitHintMsg);
    if (text.empty()) {
        eng::logWarning("bridge", "message 9001 (the quit hint) is missing from config/msg.ini");
        return;
    }
    // Done before the new label takes the same tag, so quick presses don't stack notices on top of
    // each other.
    if (eng::Node* old = scene->getChildByTag(kQuitNoticeTag)) old->removeFromParent();
    auto label = eng::Label::createWithSystemFont(text, 24);
    label->enableOutline({36, 23, 15, 255}, 2);
    const eng::Size win = director.getWinSize();
    label->setPosition(win.width * 0.5f, win.height * 0.8f);  // clear of the HUD at the bottom
    label->setTag(kQuitNoticeTag);
    label->runAction(
        eng::Sequence::create({eng::DelayTime::create(kShownSeconds),
                               eng::FadeTo::create(kFadeSeconds, 0), eng::RemoveSelf::create()}));
    scene->addChild(label, kNoticeZ);
}

}  // namespace BRIDGE
