// The skill cut-in: the hero's portrait sweeps in, then a copy of the hero strikes twice
// before the fight goes on and the skill shot flies.
#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "fight/PauseUI.h"
#include "play/GameLayer.h"

// Plays the skill sequence before the fight resumes: initSkillCutIn() sets up a still copy of the
// hero and starts the portrait, whose first event after START calls texieEnd(). That plays ACT-04
// on the copy, and each COMPLETE goes to lufyAtkEnd(), which moves on to ACT-05 with its blast
// and, once that ends, marks the skill ended and resumes the fight. The steps share heroCopy, so
// it must be set before the portrait can report.
void PauseUI::initSkillCutIn() {
    CONFIG::playEffect("music/lufyskill.ogg");
    const float W = cfg->win_size.width, H = cfg->win_size.height;
    const bool role2 = pkBlob->curRole != 0;

    auto cutIn = eng::Armature::create("TX-lufyact");
    cutIn->setPosition(W * 0.5f, H - 115.f);
    cutIn->getAnimation()->play(role2 ? "SKILL-texiezoro" : "SKILL-texielufy", -1, 0);
    // Our armatures report START at their first update; the strike follows the sweep's end.
    cutIn->getAnimation()->setMovementEventCallFunc(
        [this, struck = false](eng::Armature*, eng::MovementEventType type,
                               const std::string&) mutable {
            // The latch lets texieEnd() run once, so later events of the sweep cannot restart the
            // strike.
            if (type == eng::START || struck) return;
            struck = true;
            texieEnd();
        });

    auto copy = eng::Armature::create(role2 ? "Zoro00" : "lufy0");
    copy->setScale(cfg->scale);
    copy->setAnchorPoint({0.5f, 1.f});
    // Folds the offset into the screen width: 1200 on a screen 960 wide gives 240.
    const int x = static_cast<int>(cfg->role_offset_x) % static_cast<int>(W);
    eng::Armature* hero = gameLayer ? gameLayer->getRoleArm() : nullptr;
    copy->setPosition(static_cast<float>(x), hero ? hero->getPositionY() : H * 0.5f);
    const std::string movement = hero ? hero->getAnimation()->getCurrentMovementID() : "";
    copy->getAnimation()->play(movement.empty() ? "RUN" : movement, -1, 1);
    // Holds the copy on the hero's current frame until texieEnd() sets it moving.
    copy->getAnimation()->gotoAndPause(hero ? hero->getAnimation()->getCurrentFrameIndex() : 0);
    heroCopy = copy.get();
    addChild(copy);
    addChild(cutIn);
}

void PauseUI::texieEnd() {
    heroCopy->getAnimation()->play("ACT-04", -1, 0);
    heroCopy->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature*, eng::MovementEventType type, const std::string& id) {
            if (type == eng::COMPLETE) lufyAtkEnd(id);
        });
}

void PauseUI::lufyAtkEnd(const std::string& movement) {
    if (movement == "ACT-04") {
        heroCopy->getAnimation()->play("ACT-05", -1, 0);
        auto blast = eng::Armature::create("TX-lufyact");
        blast->setPosition(heroCopy->getPosition() + eng::Vec2(180.f, 0.f));
        blast->getAnimation()->play("TX-lufyact-05", -1, 0);
        addChild(blast);
        return;
    }
    if (movement != "ACT-05") return;
    if (gameLayer) gameLayer->setSkillEnded();
    resumeFight();
}
