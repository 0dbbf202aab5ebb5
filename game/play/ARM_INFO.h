#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace eng {
class Action;
class Armature;
class MoveBy;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

struct MONSTER_CFG;

// Classes of monster looks.
inline bool isMonsterLook(uint16_t look) {
    return look < 5;
}
// The looks of the two bosses.
constexpr uint16_t kBoss1Look = 1001;
constexpr uint16_t kBoss2Look = 1002;
inline bool isBossLook(uint16_t look) {
    return look == kBoss1Look || look == kBoss2Look;
}
inline bool isAttackableLook(uint16_t look) {
    return look < 9000;
}
inline bool isTrapOrShotLook(uint16_t look) {
    return look >= 10000;
}
// The looks of the shots of monsters, boss 1 and boss 2.
constexpr uint16_t kMonsterShotLook = 10003;
constexpr uint16_t kBoss1ShotLook = 10004;
constexpr uint16_t kBoss2ShotLook = 10005;
inline bool isShotLook(uint16_t look) {
    return look >= kMonsterShotLook && look <= kBoss2ShotLook;
}

// Where an enemy is in its life on the track; the numbers are those the game has always used.
enum ARM_STATE : uint8_t {
    ARM_WAITING = 0,      // made, not yet on screen
    ARM_STANDING_BY = 1,  // on screen, not yet activated
    ARM_ACTIVATED = 2,
};

// The runtime record of one enemy, trap or shot on the track: which table row it follows, its
// hit points and the nodes that show it. Owned by GameLayer's enemy map; the node pointers are
// children of the game layer and valid while attached.
struct ARM_INFO {
    // Looks the row up, makes the blood bar and the shadow of a monster or boss, starts a
    // boss's run and adds the armature to `parent` at z 2. `monsterCfg` stays null for an id
    // without a row.
    ARM_INFO(uint16_t monsterId, eng::Node* parent, const std::shared_ptr<eng::Armature>& arm,
             ARM_STATE state);
    // A blank record that follows no row and shows nothing: room kept for a shot to come.
    ARM_INFO() = default;

    uint16_t look() const;

    ARM_STATE state = ARM_WAITING;
    float hitTimer = 0.f;  // repeat timer of the finishing hits; 0 idle
    const MONSTER_CFG* monsterCfg = nullptr;
    int hp = 0;                              // 0 = dead
    eng::Sprite* shadow = nullptr;           // under monsters and bosses, or none
    eng::Node* companion = nullptr;          // an effect removed with the enemy, or none
    eng::ProgressTimer* bloodBar = nullptr;  // monsters and bosses, or none
    // Tells records apart: each record made gets its own number, which its copies keep. A shot
    // finds its shooter by this number, not by the armature's address, which a later enemy can
    // reuse once the shooter is gone.
    uint32_t serial = 0;
    uint32_t shooterSerial = 0;  // shots: the serial of who fired them (their attack counts)
    // Made with the enemy and run when it needs them, so nothing is allocated while it plays.
    // monster: pushed back, then stands again; two, as the finishing blow hits every 0.2 s
    // and a knock-back lasts longer
    std::array<std::shared_ptr<eng::Action>, 2> knockBacks;
    std::shared_ptr<eng::MoveBy> flyOff;        // monster: struck off, aimed anew by each kill
    std::shared_ptr<eng::Action> spin;          // monster: the turns while it flies off
    std::shared_ptr<eng::Action> roll, bounce;  // iron ball: along the track, hopping
    std::shared_ptr<eng::Armature> trail;       // iron ball: its smoke, added when it rolls
};

// Armatures by when they were made, not by address: the enemy pass (and the fruit pass) meets
// them in the same order on every run of the same inputs, whatever the heap did.
struct MadeEarlier {
    bool operator()(const eng::Armature* a, const eng::Armature* b) const;
};
using EnemyMap = std::map<eng::Armature*, ARM_INFO, MadeEarlier>;
