/*
 * Moves the ball through one delivery: scripted flight to the marker, bounce, then physics until
 * bat, body, stumps, keeper or boundary settles it. launchFrom sets useTranslate to 1, the first
 * collision sets it to 0, and the next FixedUpdate gives the bounce and sets it to -1. The contact
 * callbacks sort by tag and set flags that FixedUpdate, the delayed tasks and later contacts read,
 * so that an earlier outcome can shut out a later one. resetBallVariables has to run between
 * deliveries, since it clears outcome flags and puts the ball back in the bowler's hand.
 */
#include "play/BallScript.h"

#include <cmath>

#include "field/CameraManager.h"
#include "field/Effects.h"
#include "field/Fielder.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BatsmanScript.h"
#include "play/Batsman_Slow_Animation.h"
#include "play/BowlerScript.h"
#include "play/Stumps.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"

using mvz::Vec3;
namespace math = mvz::math;

namespace {

InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
BatsmanScript* striker() { return BatsmanScript::SharedInstance(); }
bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}
void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}
void umpire(UMPIRE_DECISION d) {
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(d);
}
void umpireAfter(UMPIRE_DECISION d, float sec) {
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionAfter(d, sec);
}
bool isNoBall() {
    BallIndicatorScript* i = BallIndicatorScript::SharedInstance();
    return i != nullptr && i->isNoBall;
}
BOWLER_TYPE bowlerType() {
    BowlerScript* b = BowlerScript::SharedInstance();
    return b != nullptr ? b->bowlerType : BOWLER_TYPE::FAST_BOWLER;
}
// A ball that reaches the stumps while the keeper is in one of these two states is not counted as
// bowled, unless the ball-mad umpire power decides first.
bool keeperStumping() {
    WicketKeeper* k = WicketKeeper::SharedInstance();
    return k != nullptr &&
           (k->currentState == WICKET_KEEPER_STATES::STUMP_RIGHT || k->currentState == WICKET_KEEPER_STATES::STUMP_LEFT);
}
void setRenderer(mvz::GameObject* obj, bool on) {
    if (obj == nullptr) return;
    // Hiding works on the mesh renderers alone, so the object stays active and its colliders and
    // tasks go on while it is unseen.
    for (mvz::MeshRenderer* r : obj->getComponents<mvz::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------

void BallScript::Awake() {
    _instance.clear();
    if (BallCursor == nullptr) BallCursor = mvz::engine().findWithTag("Ball_Cursor");
}

void BallScript::OnDestroy() { _instance.clear(); }

void BallScript::Start() {
    for (int i = 0; i < 5; ++i) {
        transLateSpeed[static_cast<size_t>(i)] = DeliveryMaths::kTransLateSpeed[i];
        BounceSpeed[static_cast<size_t>(i)] = DeliveryMaths::kBounceSpeed[i];
    }
    for (int i = 0; i < 6; ++i) spinOffset[static_cast<size_t>(i)] = DeliveryMaths::kSpinOffset[i];
    // The speed factor is taken once, from the gauge as it stands now.
    if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) {
        bowlingSpeed = DeliveryMaths::bowlingSpeed(ind->bowlingMaxSpeed, ind->bowlingSpeedConstant,
                                                   ind->indicatorCurrentValue);
    }
    if (mvz::GameObject* cursor = mvz::engine().findWithTag("Ball_Cursor")) BallCursor = cursor;
    target = BallCursor;
    // The starting lob speed is put aside because setNearLobTrajectoryVariables overwrites speed;
    // resetBallVariables brings it back from here.
    tempSpeed = speed;
    useTranslate = -1;
}

mvz::Rigidbody* BallScript::body() const { return getComponent<mvz::Rigidbody>(); }

void BallScript::setRendererON() {
    setRenderer(&gameObject(), true);
    if (ballShadow != nullptr) setRenderer(&ballShadow->gameObject(), true);
}

void BallScript::setRendererOff() {
    setRenderer(&gameObject(), false);
    if (ballShadow != nullptr) setRenderer(&ballShadow->gameObject(), false);
}

void BallScript::setBallVelocitToZero() {
    if (mvz::Rigidbody* rb = body(); rb != nullptr && !rb->isKinematic()) rb->setVelocity(Vec3(0.0f));
}

void BallScript::resetBallVariables() {
    ++resetCount;
    isBallAtWicketKeeper = false;
    throwBallOnStump = false;
    ishitToStump = false;
    isBallInFielderHand = false;
    isActivateBowlerAsFielder = false;
    isBallThrownAtWeeketKeeper = false;
    isBallGrounded = false;
    isWideBall = false;
    isHitToBat = false;
    isHitToBody = false;
    isFielderWaitingForBall = false;
    startPos = Vec3(0.0f);
    if (mvz::Rigidbody* rb = body()) {
        rb->setVelocity(Vec3(0.0f));
        rb->setKinematic(true);
    }
    InGamecontroller* m = match();
    if (BallCursor != nullptr) setRenderer(BallCursor->firstChild(), m == nullptr || !m->isPlayerBatting);
    speed = tempSpeed;
    Fielder::fieldingActivated = false;
    if (Accuracy_Ball != nullptr) {
        Vec3 p = Accuracy_Ball->position();
        p.z = -DeliveryMaths::kAccuracyLimit;
        Accuracy_Ball->setPosition(p);
    }
    shotAccuracyType = SHOT_ACCURACY::NONE;
    shotAccuracyLabel.clear();
    runIndex = 1;
    if (BowlerScript* bowler = BowlerScript::SharedInstance(); bowler != nullptr && bowler->BallReleasePosition) {
        const Vec3 hand = bowler->BallReleasePosition->position();
        if (mvz::Rigidbody* rb = body()) rb->setPosition(hand);
        else transform().setPosition(hand);
    }
    setRendererOff();
}

void BallScript::launchFrom(Vec3 position) {
    gameObject().setActive(true);
    mvz::Rigidbody* rb = body();
    if (rb != nullptr) {
        rb->setPosition(position);
        // The body has been kinematic since the reset, so it is freed here before its velocity is
        // set and before the bounce or the shot adds a force, which a kinematic body would ignore.
        rb->setKinematic(false);
        rb->setVelocity(Vec3(0.0f));
    } else {
        transform().setPosition(position);
    }
    useTranslate = 1;
    facedBy.reset();
    facedTakenBack = false;
    if (target != nullptr) transform().lookAt(target->transform().position());
    setRendererON();
}

// ---- once per physics step --------------------------------------------------------------

void BallScript::FixedUpdate() {
    // The three values of useTranslate pick the phase: 1 is the scripted flight, 0 lasts for the
    // single step after the first collision, and -1 is free physics. A throw to the keeper and a
    // ball in his gloves then set the position themselves, and the shadow comes last, after these
    // moves.
    const float t = mvz::time().fixedDeltaTime();
    InGamecontroller* m = match();
    mvz::Rigidbody* rb = body();
    if (useTranslate == 1) {
        // The straight flight is the scripted move alone: no gravity builds up
        // under it, so the ball comes down where the marker is.
        if (rb != nullptr) rb->setVelocity(Vec3(0.0f));
        if (target != nullptr) transform().lookAt(target->transform().position());
        const int b = DeliveryMaths::typeIndex(bowlerType());
        // The ball has been turned to the marker first, so a move along its own z axis heads
        // there. A speed of 20 with a step of 0.02 s advances it by 0.4.
        transform().translate(Vec3(0.0f, 0.0f, transLateSpeed[static_cast<size_t>(b)] * t), mvz::Space::Self);
        moveAccuracyBall = true;
    } else if (useTranslate == 0) {
        // Pitching is itself a Ground contact and sets isBallGrounded. Clearing it here keeps the
        // pitch bounce from counting later, when onBoundary asks whether the ball has touched the
        // ground. The boundary flag is cleared in this step too, as resetBallVariables does not
        // touch it.
        isHitToBoundaryLine = false;
        isBallGrounded = false;
        applyBounce();
        if (PitchCollider != nullptr) {
            if (auto* c = PitchCollider->getComponent<mvz::Collider>()) c->setEnabled(false);
        }
        useTranslate = -1;
    }
    if (useTranslate == -1 && m != nullptr && m->use_Power_VampireBatsMan && rb != nullptr) {
        const float s = rb->speed();
        if (s > 0.1f && s <= 0.2f) m->use_Power_VampireBatsMan = false;
    }
    if (useTranslate == -1 && funMode() && rb != nullptr) {
        BatsmanScript* bat = striker();
        const bool out = bat != nullptr && bat->isBatsManOut;
        // In fun mode the ball counts as at rest at a speed of 20 or less, once it is grounded
        // after touching bat or body and no other outcome has been taken. A ball in a fielder's
        // hand ends the play as well. Then a bat hit is credited with runIndex runs, while a body
        // hit goes straight back to SHOW_PITCH.
        const bool restA = rb->speed() <= 20.0f && isBallGrounded && !isHitToBoundaryLine && !isBallAtWicketKeeper &&
                           !isBallThrownAtWeeketKeeper && !ishitToStump && !out && (isHitToBat || isHitToBody);
        if (restA || isBallInFielderHand) {
            rb->setKinematic(true);
            if (isHitToBat) {
                showRunsEffect(runIndex);
                isHitToBat = false;
            } else if (isHitToBody) {
                isHitToBody = false;
                if (m != nullptr) m->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
            }
        }
    }
    if (isBallThrownAtWeeketKeeper && WicketKeeperGlovesPosition != nullptr) {
        LobTrajectory(&transform(), WicketKeeperGlovesPosition);
        // The flag test keeps the arrival from being handled again at each step: setBallAtWKeeper
        // does not return early for a thrown ball and would ask for its delayed state change anew.
        if (!isBallAtWicketKeeper &&
            math::distance(transform().position(), WicketKeeperGlovesPosition->position()) <= 0.2f) {
            setBallAtWKeeper();
        }
        setRendererON();
    }
    if (isBallAtWicketKeeper) {
        if (WicketKeeperGlovesPosition != nullptr) {
            if (rb != nullptr) rb->setPosition(WicketKeeperGlovesPosition->position());
            else transform().setPosition(WicketKeeperGlovesPosition->position());
        }
        setRendererOff();
        Fielder::MoveBowlerTowardBall = false;
    } else if (Fielder::fieldingActivated && !isBallThrownAtWeeketKeeper) {
        if (m != nullptr) m->ActivateNearFielder();
        Fielder::MoveBowlerTowardBall = false;
    }
    shadowUpdate();
}

void BallScript::applyBounce() {
    mvz::Rigidbody* rb = body();
    InGamecontroller* m = match();
    const float t = mvz::time().fixedDeltaTime();
    // With the fire ball power the aim is the scene object looked up here, and length and spin
    // play no part. If it is not in the scene, the ball gets no push from the bounce at all.
    if (m != nullptr && m->use_Power_FireBall) {
        mvz::GameObject* hit = mvz::engine().find("FireBallHitPoint");
        FireBallHitPoint = hit != nullptr ? &hit->transform() : nullptr;
        if (FireBallHitPoint == nullptr) return;
        transform().lookAt(FireBallHitPoint->position());
        if (rb != nullptr) {
            rb->addForce(DeliveryMaths::fireBallVelocityChange(transform().position(), FireBallHitPoint->position(),
                                                               bowlingSpeed, t),
                         mvz::ForceMode::VelocityChange);
        }
        return;
    }
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    const int length = ind != nullptr ? static_cast<int>(ind->ballLenghtType) : 2;
    const int spin = ind != nullptr ? ind->ballSpinDirection : 0;
    const BOWLER_TYPE type = bowlerType();
    transform().setRotation(DeliveryMaths::bounceRotation(length, spin, type));
    if (rb != nullptr) {
        const int b = DeliveryMaths::typeIndex(type);
        // The rotation set above carries length and spin, so one push along the ball's forward
        // axis is enough. A bowling speed of 100 and a factor of 0.2 add 20 to the velocity,
        // whatever the mass.
        rb->addForce(transform().forward() * (static_cast<float>(bowlingSpeed) * BounceSpeed[static_cast<size_t>(b)]),
                     mvz::ForceMode::VelocityChange);
    }
}

void BallScript::shadowUpdate() {
    if (ballShadow != nullptr) {
        shadowPosition = DeliveryMaths::shadowPosition(transform().position(), ballShadow->position());
        ballShadow->setPosition(shadowPosition);
    }
    // The accuracy ball follows the shadow, which is why the shadow is moved first; with no shadow
    // it follows the ball itself. Following stops at the bat, the stumps, the body or the keeper,
    // so its last place tells setShotAccuracyType where the ball was.
    if (moveAccuracyBall && Accuracy_Ball != nullptr) {
        const Vec3 shadow = ballShadow != nullptr ? shadowPosition : transform().position();
        Accuracy_Ball->setPosition(DeliveryMaths::accuracyPosition(Accuracy_Ball->position(), shadow));
    }
}

void BallScript::LobTrajectory(mvz::Transform* objectTrans, mvz::Transform* targetTrans) {
    if (objectTrans == nullptr || targetTrans == nullptr) return;
    // The progress of a lob lives in startPos and lerpPos between calls, one step being made per
    // call. Two lobs at the same time would therefore disturb each other, and resetBallVariables
    // clears startPos before the next delivery.
    DeliveryMaths::Lob lob{startPos, lerpPos};
    const Vec3 p = DeliveryMaths::lobStep(lob, objectTrans->position(), targetTrans->position(), speed,
                                          trajectoryHeight, mvz::time().fixedDeltaTime());
    startPos = lob.startPos;
    lerpPos = lob.lerpPos;
    mvz::Rigidbody* rb = objectTrans->gameObject().getComponent<mvz::Rigidbody>();
    if (rb != nullptr) rb->setPosition(p);
    else objectTrans->setPosition(p);
}

void BallScript::setNearLobTrajectoryVariables(float Speed, float TrajectoryHeight) {
    speed = Speed - 0.2f;
    trajectoryHeight = TrajectoryHeight;
}

// ---- the hit -------------------------------------------------------------------------------

void BallScript::setShortPercentFoFunMode() { shotPowerPercent = DeliveryMaths::kFunModeShotPower; }

void BallScript::setShortPercentForNormalMode() {
    InGamecontroller* m = match();
    const bool playerBatting = m != nullptr && m->isPlayerBatting;
    const bool lofted = m != nullptr && m->isLaftShot;
    const int difficulty = mvz::prefs().getInt("DifficultyIndex", 0);
    // When no range comes back, shotPowerPercent keeps its former value. A scoop then draws again
    // from its own range, which replaces the first draw whatever the difficulty.
    if (auto range = DeliveryMaths::shotPowerRange(difficulty, playerBatting, lofted)) {
        shotPowerPercent = static_cast<float>(mvz::rng().rangeInclusive(range->first, range->second));
    }
    if (BatsmanScript* bat = striker(); bat != nullptr && bat->currentState == BATSMAN_STATES::SCOOP) {
        const auto scoop = DeliveryMaths::scoopPowerRange(lofted);
        shotPowerPercent = static_cast<float>(mvz::rng().rangeInclusive(scoop.first, scoop.second));
    }
}

void BallScript::OnBatHit() {
    InGamecontroller* m = match();
    if (m != nullptr && m->goodBallCnt <= 0) umpire(UMPIRE_DECISION::IDLE);
    BatsmanScript* bat = striker();
    mvz::Rigidbody* rb = body();
    if (isUsedBatPos && bat != nullptr) {
        if (rb != nullptr) rb->setPosition(bat->pos);
        else transform().setPosition(bat->pos);
    }
    if (rb != nullptr && bat != nullptr) {
        // The push is direction times power times bowling speed, 65 and 100 giving a factor of
        // 6500, so a faster ball also leaves the bat faster. onBat has stopped the ball and made
        // it dynamic beforehand; otherwise the incoming motion would mix with the shot.
        rb->addForce(bat->shotDirection * (shotPowerPercent * static_cast<float>(bowlingSpeed)),
                     mvz::ForceMode::Acceleration);
    }
    setRendererON();
    SetBatsmanSlowMotionShot();
}

void BallScript::SetBatsmanSlowMotionShot() {
    InGamecontroller* m = match();
    if (funMode() || m == nullptr || !m->isLaftShot) return;
    // Rolls 0 to 19 of 100 go on, so about one lofted shot in five gets the replay. Time is
    // stopped further down only when the replay object is there to be shown.
    if (mvz::rng().rangeInclusive(0, 99) >= 20) return;
    if (mvz::GameObject* replay = Batsman_Slow_Animation::batsManSlow.get()) {
        replay->setActive(true);
        if (BatsmanScript* bat = striker()) bat->isShowSlowMotionShot = false;
        // The replay freezes the whole game directly: the game-wide setter
        // refuses while a lofted shot is on.
        mvz::time().setTimeScale(0.0f);
    }
}

// ---- contacts -------------------------------------------------------------------------------

bool BallScript::strikerOut() const {
    BatsmanScript* bat = striker();
    return bat != nullptr && bat->isBatsManOut;
}

void BallScript::OnCollisionEnter(const mvz::ContactInfo& other) {
    // The first collision of the flight, whatever it touches, ends the scripted move and counts
    // one ball for the striker. The bounce itself waits for the next FixedUpdate. Later contacts
    // find useTranslate changed and do not count the ball again, and facedBy remembers who faced
    // it.
    if (useTranslate == 1) {
        useTranslate = 0;
        if (BallCursor != nullptr) setRenderer(BallCursor->firstChild(), false);
        if (BatsmanScript* bat = striker(); bat != nullptr && bat->BatsmanObject) {
            bat->BatsmanObject->BallsPlayed += 1;
            facedBy = bat->BatsmanObject;
        }
    }
    const std::string& tag = other.otherTag;
    if (tag == "Ground") {
        isBallGrounded = true;
    } else if (tag == "Stumps") {
        onStumps();
        Fielder::MoveBowlerTowardBall = false;
    } else if (tag == "BatsMan") {
        onBatsmanBody();
    }
}

void BallScript::onStumps() {
    moveAccuracyBall = false;
    // A throw to the keeper, a ball in his gloves or stumps already hit cannot bowl the striker,
    // so one ball takes one wicket here.
    if (isBallThrownAtWeeketKeeper || ishitToStump || isBallAtWicketKeeper) return;
    InGamecontroller* m = match();
    throwBallOnStump = false;
    if (mvz::Rigidbody* rb = body()) rb->setKinematic(false);
    camera(CAMERA_TYPES::STEADY);
    const bool ballMad = m != nullptr && m->use_Power_BallMadUmpire;
    const bool batMad = m != nullptr && m->use_Power_BatMadUmpire;
    const bool freeHit = m != nullptr && m->isFreeHit;
    bool out = false;
    // The umpire powers come before the normal rules: ball-mad gives out even on a free hit or a
    // no-ball, and bat-mad gives not out even when the ball would have bowled him. With both on,
    // ball-mad wins because it is asked first. With neither, a stumping keeper, a free hit or a
    // no-ball each save the striker.
    if (ballMad) out = true;
    else if (batMad) out = false;
    else out = !keeperStumping() && !freeHit && !isNoBall();
    if (out) {
        BatsmanScript* bat = striker();
        if (bat != nullptr) {
            bat->isBatsManOut = true;
            if (bat->BatsmanObject) {
                bat->BatsmanObject->outStatus = "Bowled out";
                bat->BatsmanObject->isOut = true;
            }
        }
        if (m != nullptr) {
            mvz::prefs().setInt(m->batsManOutKey(), 1);
            m->WicketCount += 1;
            m->THE_DESOLATOR_overWicketCount += 1;
            m->THE_WRECKING_BALL_overWicketCount += 1;
            m->updateTournamentWicketCount();
            m->updateTotalWicketCount();
            if (!m->WicketSequenceList.empty()) m->WicketSequenceList.back() = 1;
        }
        if (BowlerScript* bowler = BowlerScript::SharedInstance(); bowler != nullptr && bowler->BowlerObject) {
            bowler->BowlerObject->Wickets += 1;
        }
        umpireAfter(UMPIRE_DECISION::OUT, 1.2f);
        if (!funMode()) {
            const int r = mvz::rng().rangeInclusive(0, 99);
            MySound::playCommentary(r >= 50 ? SOUND_CLIP::COMMENTARY_OUT_TWO : SOUND_CLIP::COMMENTARY_OUT_ONE,
                                    &transform(), false);
        } else if (m != nullptr) {
            mvz::prefs().setInt(m->DataPrefix + "isBatsManOutSET", 1);
        }
        if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setCurrentStateTo(WICKET_KEEPER_STATES::APPEAL);
    } else if (freeHit && !batMad) {
        if (Effects* e = Effects::SharedInstance()) e->DisplayEffectAfter(EFFECTS::EFFECT_NOT_OUT, 1.2f);
        umpireAfter(UMPIRE_DECISION::NODDING, 1.2f);
    } else {
        umpireAfter(UMPIRE_DECISION::NO_BALL, 1.2f);
    }
    Fielder::fieldingActivated = false;
    // Raised after the decision, so the guard at the top turns away another touch of the stumps by
    // the same ball, and onBoundary and onWideLine also stand back.
    ishitToStump = true;
    if (Stumps* s = Stumps::SharedInstance()) {
        if (bowlerType() == BOWLER_TYPE::SPIN_BOWLER) {
            s->play(mvz::rng().rangeInclusive(0, 99) > 60 ? STUMPS_ANIMATION::SPIN_BALL_2 : STUMPS_ANIMATION::SPIN_BALL_1);
        } else {
            s->play(STUMPS_ANIMATION::FAST_BALL_1);
        }
    }
}

void BallScript::onBatsmanBody() {
    moveAccuracyBall = false;
    // A touch of the bat comes first: a ball that goes from bat to body stays a bat hit. onBat
    // makes the matching test on isHitToBody.
    if (isBallThrownAtWeeketKeeper || isHitToBat) return;
    InGamecontroller* m = match();
    if (m != nullptr) {
        m->takeRunDecision = true;
        // A decision that is already allowed is left alone, since starting the delay would first
        // take it back by setting AIRunDecision to false.
        if (!m->AIRunDecision) AIRunDelay();
    }
    BatsmanScript* bat = striker();
    mvz::Rigidbody* rb = body();
    if (m != nullptr && m->use_Power_VampireBatsMan && rb != nullptr) {
        // With this power a touch of the body plays a shot: the ball is stopped so that the old
        // motion does not mix with the new push. The power is 75 when GroundIndex is at least 1
        // and 65 otherwise.
        setBallVelocitToZero();
        shotPowerPercent = mvz::prefs().getInt(m->DataPrefix + "GroundIndex", 0) >= 1 ? 75.0f : 65.0f;
        Vec3 dir(0.0f, 0.0f, 1.0f);
        // Idle is the idle action, whichever of its three states bound it.
        const bool idle = bat == nullptr || bat->isIn(BATSMAN_STATES::IDLE_TAP);
        if (bat != nullptr && !idle) {
            dir = bat->shotDirection;
        } else {
            // Turning the z axis by 110 to 249 degrees about the vertical gives a direction with a
            // negative z: 180 is straight back, and the two ends lie about 70 degrees to either
            // side of that.
            const float turn = static_cast<float>(mvz::rng().rangeInclusive(110, 249));
            dir = math::rotate(math::angleAxis(turn, Vec3(0, 1, 0)), Vec3(0, 0, 1));
        }
        rb->addForce(dir * (shotPowerPercent * static_cast<float>(bowlingSpeed)), mvz::ForceMode::Acceleration);
    }
    isHitToBody = true;
    if (rb != nullptr) rb->setKinematic(false);
    if (bat != nullptr) {
        bat->isEnableSwipeHandler = false;
        bat->isShotButtonVisible = false;
    }
    if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->runFlag = true;
    ActivateBowlerAsFielder();
}

void BallScript::OnTriggerEnter(const mvz::ContactInfo& other) {
    if (strikerOut() || other.otherTag.empty() || other.otherTag == "Untagged") return;
    const std::string& tag = other.otherTag;
    InGamecontroller* m = match();
    if (tag == "Bat") {
        onBat();
    } else if (tag == "AccuracyZone") {
        isInAccuracyZone = true;
        if (m != nullptr && !m->isPlayerBatting && useTranslate == 1) {
            if (BatsmanScript* bat = striker()) bat->setopponentState();
        }
    } else if (tag == "Wk_Body") {
        BatsmanScript* bat = striker();
        const bool scoop = bat != nullptr && (bat->currentState == BATSMAN_STATES::SCOOP ||
                                              bat->currentState == BATSMAN_STATES::SCOOP_RETURN);
        // A thrown ball is left to the catch point or to the distance test in FixedUpdate, so
        // touching the keeper's body does not finish it. A scoop off the bat is let past him.
        if (!isBallThrownAtWeeketKeeper && !(isHitToBat && scoop)) setBallAtWKeeper();
    } else if (tag == "WK_catchPos") {
        setBallAtWKeeper();
    } else if (tag == "BackSide") {
        if (funMode()) setInGameState(1.3f, INGAME_STATES::BOWLER_RETURN_BACK);
    } else if (tag == "StadiumBoundary") {
        onBoundary();
    } else if (tag == "Fielder_DeadZone") {
        // Inside this zone fielding is off and the computer does not decide to run; OnTriggerExit
        // can turn fielding on when the ball leaves it.
        Fielder::fieldingActivated = false;
        if (m != nullptr) m->AIRunDecision = false;
    } else if (tag == "WK_RightSide") {
        if (isBallThrownAtWeeketKeeper) {
            if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->stumpRightSide = true;
        }
    } else if (tag == "WK_LeftSide") {
        if (isBallThrownAtWeeketKeeper) {
            if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->stumpRightSide = false;
        }
    } else if (tag == "Wide") {
        onWideLine();
    } else if (tag == "FunRun") {
        setRendererOff();
        setBallVelocitToZero();
    }
    // "Ball_Cursor", "NearPointToBall" and unknown tags: nothing.
}

void BallScript::onBat() {
    BatsmanScript* bat = striker();
    if (bat == nullptr || isHitToBody) return;
    // The bat counts only once the shot clip has reached its bat-off time.
    float clipTime = 0.0f;
    // The clip is found by the state's name. Without an animation or such a clip the time stays 0,
    // so the contact counts only if batOffLength is 0 or less. With batOffLength at 0.3, a touch
    // at 0.25 of the clip is ignored and one at 0.3 counts.
    if (mvz::Animation* anim = bat->gameObject().getComponentInChildren<mvz::Animation>()) {
        if (mvz::AnimationState* s = anim->state(BATSMAN_STATES_Name(bat->currentState))) clipTime = s->normalizedTime();
    }
    if (clipTime < bat->batOffLength) return;
    InGamecontroller* m = match();
    MySound::playSound(SOUND_CLIP::BALL_HIT, &transform(), false);
    moveAccuracyBall = false;
    // From here isBallGrounded tells whether the ball has landed since the hit, which onBoundary
    // uses to choose between four and six.
    isBallGrounded = false;
    // Another touch of the bat in the same play repeats the sound and starts the bowler's task
    // again, but adds no new force.
    if (!isHitToBat && !ishitToStump) {
        setRendererOff();
        if (mvz::Rigidbody* rb = body()) {
            rb->setKinematic(false);
            rb->setVelocity(Vec3(0.0f));
        }
        if (funMode()) setShortPercentFoFunMode();
        else setShortPercentForNormalMode();
        OnBatHit();
        if (m != nullptr && m->Ball_Trail != nullptr) m->Ball_Trail->setActive(true);
        isHitToBat = true;
        isHitToBody = false;
    }
    if (m != nullptr) m->takeRunDecision = true;
    if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->runFlag = true;
    ActivateBowlerAsFielder();
}

void BallScript::onBoundary() {
    InGamecontroller* m = match();
    if (m != nullptr) {
        m->AIRunDecision = false;
        m->stopCrowdSounds();
    }
    // The first crossing decides. The flag is set at the end of the method in any case, so a ball
    // that comes back over the line is not scored twice.
    if (!isHitToBoundaryLine && !ishitToStump && !strikerOut()) {
        const bool batMad = m != nullptr && m->use_Power_BatMadUmpire;
        const bool ballMad = m != nullptr && m->use_Power_BallMadUmpire;
        Effects* fx = Effects::SharedInstance();
        const bool fun = funMode();
        if (DeliveryMaths::isFour(isBallGrounded, batMad, ballMad)) {
            if (fx != nullptr) fx->DisplayEffectAfter(EFFECTS::EFFECT_4_RUNS, 0.4f);
            if (fun) {
                isBallGrounded = true;
                waitForBallToGround_Four();
            } else {
                MySound::playCommentary(
                    static_cast<SOUND_CLIP>(static_cast<int>(SOUND_CLIP::COMMENTARY_FOUR_ONE) + FourCommentryIndex),
                    &transform(), false);
                // The first call comes after 0.4 s and would repeat each 0.1 s, but the called
                // method cancels its own repeat, so the four is signalled once.
                replaceInvokeRepeating("waitForBallToGround_Four", [this] { waitForBallToGround_Four(); }, 0.4f, 0.1f);
                FourCommentryIndex = FourCommentryIndex >= 3 ? 0 : FourCommentryIndex + 1;
            }
        } else {
            if (fx != nullptr) fx->DisplayEffectAfter(EFFECTS::EFFECT_6_RUNS, 0.2f);
            if (fun) {
                // Fun mode scores at once, so the flag has to be set first:
                // waitForBallToGround_Six returns without a decision when the ball is not
                // grounded.
                isBallGrounded = true;
                waitForBallToGround_Six();
            } else {
                MySound::playCommentary(
                    static_cast<SOUND_CLIP>(static_cast<int>(SOUND_CLIP::COMMENTARY_SIX_ONE) + FourCommentryIndex),
                    &transform(), false);
                replaceInvokeRepeating("waitForBallToGround_Six", [this] { waitForBallToGround_Six(); }, 0.1f, 0.1f);
                isBallGrounded = true;
                FourCommentryIndex = FourCommentryIndex >= 2 ? 0 : FourCommentryIndex + 1;
            }
        }
        GameManager* gm = GameManager::SharedInstance();
        if (!fun && gm != nullptr && gm->isBackview) camera(CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
    }
    isHitToBoundaryLine = true;
}

void BallScript::onWideLine() {
    BatsmanScript* bat = striker();
    const BATSMAN_TYPE hand = bat != nullptr ? bat->batsManType : BATSMAN_TYPE::RH_BATSMAN;
    const float strikerX = bat != nullptr ? bat->transform().position().x : 0.0f;
    if (!DeliveryMaths::isWideOf(hand, transform().position().x, strikerX)) return;
    InGamecontroller* m = match();
    const bool ballMad = m != nullptr && m->use_Power_BallMadUmpire;
    if (isNoBall() || ishitToStump || isHitToBat || isHitToBody || ballMad || isBallThrownAtWeeketKeeper ||
        isBallAtWicketKeeper) {
        return;
    }
    isWideBall = true;
    if (mvz::Rigidbody* rb = body()) rb->setKinematic(false);
    if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setWicketKeeperState();
}

void BallScript::OnTriggerExit(const mvz::ContactInfo& other) {
    const std::string& tag = other.otherTag;
    InGamecontroller* m = match();
    if (tag == "AccuracyZone") {
        isInAccuracyZone = false;
    } else if (tag == "cameraDeadZone") {
        if (isHitToBat && !isBallAtWicketKeeper && !isBallThrownAtWeeketKeeper && !isBallInFielderHand) {
            camera(CAMERA_TYPES::SMOOTH_LOOK_AT_BALL);
        }
    } else if (tag == "CameraBoundary") {
        if (Fielder::fieldingActivated && !funMode() && !isBallInFielderHand && !isFielderWaitingForBall) {
            camera(CAMERA_TYPES::SMOOTH_LOOK_AT_BALL);
        }
    } else if (tag == "Fielder_DeadZone") {
        // Leaving the zone opens fielding in READY_TO_PLAY, and not after the bowler has become
        // the fielder, so a bowler already sent after the ball is not called off by it.
        if (m == nullptr || m->currentState != INGAME_STATES::READY_TO_PLAY || isActivateBowlerAsFielder) return;
        if (!isBallAtWicketKeeper && !isBallThrownAtWeeketKeeper && !funMode()) {
            if (!isHitToBat) camera(CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
            if (!m->AIRunDecision) AIRunDelay();
        }
        Fielder::fieldingActivated = true;
    } else if (tag == "Run_1") {
        // These zones set what a resting ball is worth in fun mode. The reset gives one run;
        // leaving Run_1 makes it two and leaving Run_2 three.
        runIndex = 2;
    } else if (tag == "Run_2") {
        runIndex = 3;
    }
}

// ---- the keeper, the runs and the delays -----------------------------------------------

void BallScript::setBallAtWKeeper() {
    InGamecontroller* m = match();
    WicketKeeper* k = WicketKeeper::SharedInstance();
    moveAccuracyBall = false;
    // Both an invoked call and a coroutine of this name are stopped, so a delayed run decision
    // cannot arrive after the ball has been taken.
    cancelInvoke("AIRunDelay");
    stopCoroutine("AIRunDelay");
    if (m != nullptr) m->AIRunDecision = false;
    // For a thrown ball the keeper's state is set before the flag goes up, for an ordinary take
    // after it, so code that reads isBallAtWicketKeeper during that call sees different values. A
    // repeated ordinary take returns without starting the delay again.
    if (isBallThrownAtWeeketKeeper) {
        if (k != nullptr) k->setWicketKeeperState();
        isBallAtWicketKeeper = true;
        camera(CAMERA_TYPES::STEADY);
    } else if (isBallAtWicketKeeper) {
        return;
    } else {
        isBallAtWicketKeeper = true;
        camera(CAMERA_TYPES::STEADY);
        if (k != nullptr) k->setWicketKeeperState();
    }
    if (k == nullptr || !k->isPlayingDive) setInGameState(1.3f, INGAME_STATES::BOWLER_RETURN_BACK);
}

void BallScript::showRunsEffect(int runs) {
    InGamecontroller* m = match();
    Effects* fx = Effects::SharedInstance();
    EFFECTS effect = EFFECTS::NONE;
    switch (runs) {
        case 1: effect = EFFECTS::EFFECT_1_RUN; break;
        case 2: effect = EFFECTS::EFFECT_2_RUNS; break;
        case 3: effect = EFFECTS::EFFECT_3_RUNS; break;
        case 4: effect = EFFECTS::EFFECT_4_RUNS; break;
        case 6: effect = EFFECTS::EFFECT_6_RUNS; break;
        default: return;
    }
    if (m != nullptr) m->CurrentMatchRuns += runs;
    if (fx != nullptr) fx->DisplayEffect(effect);
    // Credited once: a later rest test or pick-up must not credit this ball again.
    isHitToBat = false;
    if (runs == 4) replaceInvokeRepeating("waitForBallToGround_Four", [this] { waitForBallToGround_Four(); }, 0.4f, 0.1f);
    if (runs == 6) replaceInvokeRepeating("waitForBallToGround_Six", [this] { waitForBallToGround_Six(); }, 0.1f, 0.1f);
}

void BallScript::setShotAccuracyType() {
    if (Accuracy_Ball == nullptr) return;
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < shotAccuracyTypes.size(); ++i) {
        mvz::Transform* marker = shotAccuracyTypes[i];
        if (marker == nullptr) continue;
        const float d = math::distance(marker->position(), Accuracy_Ball->position());
        // The strict comparison keeps the earlier marker on a tie. The index becomes the
        // SHOT_ACCURACY value, so the list order has to match that enumeration, and an empty slot
        // must keep its place.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    if (best < 0) return;
    shotAccuracyType = static_cast<SHOT_ACCURACY>(best);
    shotAccuracyLabel = shotAccuracyTypes[static_cast<size_t>(best)]->gameObject().name();
}

void BallScript::setInGameState(float sec, INGAME_STATES state) {
    startCoroutine("setInGameState", setInGameStateTask(sec, state));
}

mvz::Task BallScript::setInGameStateTask(float sec, INGAME_STATES state) {
    co_await mvz::waitSeconds(sec);
    InGamecontroller* m = match();
    BatsmanScript* bat = striker();
    // The conditions are read after the wait, since the play may have moved on meanwhile: another
    // match state, a batsman outside his crease, a stumping or a throw at the stumps drops the
    // change.
    if (m == nullptr || m->currentState != INGAME_STATES::READY_TO_PLAY) co_return;
    if (bat != nullptr && !bat->insideCrease) co_return;
    if (keeperStumping() || throwBallOnStump) co_return;
    if (isNoBall()) {
        if (Effects* fx = Effects::SharedInstance()) fx->DisplayEffect(EFFECTS::EFFECT_FREE_HITS);
        umpire(UMPIRE_DECISION::NO_BALL);
    } else {
        m->setCurrentInGameStateTo(state);
    }
}

void BallScript::AIRunDelay() {
    // Stopping first starts the delay again from zero, so a second call does not leave two tasks
    // running.
    stopCoroutine("AIRunDelay");
    startCoroutine("AIRunDelay", aiRunDelayTask());
}

mvz::Task BallScript::aiRunDelayTask() {
    if (InGamecontroller* m = match()) m->AIRunDecision = false;
    // The decision is held back for 0.7 s and then allowed, unless the ball has been thrown, taken
    // or picked up by then.
    co_await mvz::waitSeconds(0.7);
    if (isBallThrownAtWeeketKeeper || isBallAtWicketKeeper || isBallInFielderHand) co_return;
    if (InGamecontroller* m = match()) m->AIRunDecision = true;
}

void BallScript::ActivateBowlerAsFielder() {
    startCoroutine("ActivateBowlerAsFielder", activateBowlerAsFielderTask());
}

mvz::Task BallScript::activateBowlerAsFielderTask() {
    co_await mvz::waitSeconds(1.2);
    // After 1.2 s the bowler is sent to the ball if no outcome or fielder has taken it over. When
    // fielding is already on, he stays out of it and the flag alone is set, which keeps a later
    // exit from the dead zone from opening fielding again.
    if (Fielder::fieldingActivated || isBallAtWicketKeeper || strikerOut() || isBallThrownAtWeeketKeeper ||
        ishitToStump) {
        if (Fielder::fieldingActivated) isActivateBowlerAsFielder = true;
        co_return;
    }
    Fielder::MoveBowlerTowardBall = true;
    isActivateBowlerAsFielder = true;
    stopCoroutine("AIRunDelay");
    if (InGamecontroller* m = match()) {
        m->AIRunDecision = false;
        m->use_Power_VampireBatsMan = false;
    }
}

void BallScript::waitForBallToGround_Four() {
    Umpire* u = Umpire::SharedInstance();
    if (isNoBall()) {
        if (u != nullptr) u->showFourDecision = true;
        umpire(UMPIRE_DECISION::NO_BALL);
    } else {
        umpire(UMPIRE_DECISION::FOUR);
    }
    setBallVelocitToZero();
    if (InGamecontroller* m = match()) m->spawnFielders();
    // Ends the repeat set by onBoundary or showRunsEffect; left running, it would signal the four
    // again each 0.1 s.
    cancelInvoke("waitForBallToGround_Four");
}

void BallScript::waitForBallToGround_Six() {
    mvz::logger().info(std::string(">>>> ") + (isBallGrounded ? "True" : "False"));
    // Returning here leaves the repeat alive, so the test is made again 0.1 s later until the ball
    // has landed.
    if (!isBallGrounded) return;
    Umpire* u = Umpire::SharedInstance();
    if (isNoBall()) {
        if (u != nullptr) u->showSixDecision = true;
        umpire(UMPIRE_DECISION::NO_BALL);
    } else {
        umpire(UMPIRE_DECISION::SIX);
    }
    setBallVelocitToZero();
    if (InGamecontroller* m = match()) m->spawnFielders();
    cancelInvoke("waitForBallToGround_Six");
}
