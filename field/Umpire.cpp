/*
 * Runs the umpire's signals and books what each decision does to the score. A decision comes in
 * directly or after a delay, puts the match into its umpire state, updates runs, extras and flags,
 * and plays a signal clip. Where it has a follow-up, a named repeating check waits for the clip to
 * end and then sets the next decision or moves the match on. Flags for an owed free hit, four or
 * six carry over between decisions, so one ball can pass through several signals. The match, ball,
 * batsman and bowler are reached through shared instances, and each may be absent.
 */
#include "field/Umpire.h"

#include "field/CameraManager.h"
#include "field/Effects.h"
#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"

namespace {

constexpr const char* kMaterialPath = "Materials/Cricket_Umpire_01";
constexpr const char* kTexture = "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire";
constexpr const char* kWeeklyTexture = "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire_Weekly";

InGamecontroller* match() { return InGamecontroller::SharedInstance(); }

bool matchIn(INGAME_STATES state) {
    InGamecontroller* m = match();
    return m != nullptr && m->currentState == state;
}

// True once the innings or match is ending, when a decision must neither spawn fielders nor check
// the target again.
bool matchClosing() { return matchIn(INGAME_STATES::INNING_END) || matchIn(INGAME_STATES::MATCH_END); }

// Every switch of the match state goes through here: there may be no match.
void moveMatchTo(INGAME_STATES state) {
    if (InGamecontroller* m = match()) m->setCurrentInGameStateTo(state);
}

GameManager* game() { return GameManager::SharedInstance(); }
bool funMode() { return game() != nullptr && game()->isFunMode; }

// Fun mode keeps its current camera during a decision.
void showUmpireCamera() {
    if (funMode()) return;
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_UMPIRE_DECISION);
}

// Borrowed pointer, still owned by the batsman script; null when there is no script or no batsman
// set. Callers test it each time and do not keep it.
Player_Details* striker() {
    BatsmanScript* b = BatsmanScript::SharedInstance();
    return b != nullptr ? b->BatsmanObject.get() : nullptr;
}

Player_Details* bowler() {
    BowlerScript* b = BowlerScript::SharedInstance();
    return b != nullptr ? b->BowlerObject.get() : nullptr;
}

bool noBallPending() {
    BallIndicatorScript* i = BallIndicatorScript::SharedInstance();
    return i != nullptr && i->isNoBall;
}

void clearNoBall() {
    if (BallIndicatorScript* i = BallIndicatorScript::SharedInstance()) i->isNoBall = false;
}

bool ballHitStumps() {
    BallScript* ball = BallScript::SharedInstance();
    return ball != nullptr && ball->ishitToStump;
}

void showEffect(EFFECTS effect) {
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(effect);
}

// The latest delivery of the over is rewritten as a no-ball or a wide.
void rewriteLatestBall(InGamecontroller& m, BALL_TYPE type) {
    // The count is one ahead of the index: after 3 balls the latest is entry 2. With no ball
    // thrown the index is -1 and the list is left alone.
    const int index = m.NoOfBallsThrown - 1;
    if (index >= 0 && index < static_cast<int>(m.BallsTypeList.size())) m.BallsTypeList[static_cast<size_t>(index)] = type;
}

// One extra run: the bowler's, the innings' and the partnership's.
void bookExtraRun(InGamecontroller& m) {
    if (Player_Details* b = bowler()) b->BowlerExtras += 1;
    m.TotalGameExtras += 1;
    m.CurrentMatchRuns += 1;
    m.MatchPartnerShip += 1;
}

// Changes the last entry only, so the current ball's entry must already be in the list.
void markCurrentBall(std::vector<int>& list) {
    if (!list.empty()) list.back() = 1;
}

// A wide or a no-ball is no ball faced. It is taken back from the batsman
// the delivery was counted against, even when the batsmen have crossed (or a
// new one came in) before the call, and once however often it is called; a
// delivery that counted against nobody takes it from the striker.
void lowerBallsPlayed() {
    BallScript* ball = BallScript::SharedInstance();
    if (ball != nullptr && ball->facedTakenBack) return;
    // The ball holds the player weakly; locking keeps him alive for this call. If he is gone, the
    // result is null and the striker is used instead.
    const std::shared_ptr<Player_Details> facer = ball != nullptr ? ball->facedBy.lock() : nullptr;
    Player_Details* s = facer ? facer.get() : striker();
    if (s != nullptr && s->BallsPlayed > 0) s->BallsPlayed -= 1;
    if (facer) {
        // Forgetting the facer and raising the flag together make a later call for the same
        // delivery return at the top, for example when a no-ball leads on to a free hit.
        ball->facedBy.reset();
        ball->facedTakenBack = true;
    }
}

}  // namespace

const std::array<std::shared_ptr<const mvz::AnimationClip>, Umpire::kDecisionCount>& Umpire::defaultClips() {
    using D = UMPIRE_DECISION;
    // Built on the first call and then shared.
    static const auto clips = mvz::clipTable<kDecisionCount>(
        "Umpire_", {{D::IDLE, "Idle", 1.0f},           {D::SIX, "Six", 2.0f},
                    {D::OUT, "Out", 2.0f},             {D::NO_BALL, "NoBall", 1.6f},
                    {D::WIDE, "Wide", 1.6f},           {D::BYE, "Bye", 1.6f},
                    {D::FOUR, "Four", 2.0f},           {D::NODDING, "Nodding", 1.2f},
                    {D::LEG_BYE, "LegBye", 1.6f},      {D::THIRD_UMPIRE, "ThirdUmpire", 2.0f},
                    {D::POWER_PLAY, "PowerPlay", 1.6f}, {D::FREE_HIT, "FreeHit", 1.6f}});
    return clips;
}

void Umpire::Awake() {
    _instance.set(this);
    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    mvz::fillEmptySlots(animationClip, defaultClips());
    if (animaton != nullptr) {
        // Clips are registered under their own names, which the signal player uses to look them
        // up. A name already registered is not added again.
        for (const auto& clip : animationClip) {
            if (clip && !animaton->hasClip(clip->name)) animaton->addClip(clip, clip->name);
        }
    }
}

void Umpire::OnDestroy() {
    // Clears the shared instance only if it is still this umpire, so destroying an old one does
    // not remove a newer one.
    if (_instance.cached() == this) _instance.clear();
}

void Umpire::UmpireStart() {
    GameManager* gm = game();
    const bool weekly = InGamecontroller::weeklyOrLeague(gm);
    if (!umpireMaterial) umpireMaterial = mvz::resources().load<mvz::Material>(kMaterialPath);
    if (!umpireMaterial) {
        // No material resource: the scene's umpire material, or a fresh one.
        if (InGamecontroller* m = match(); m != nullptr && m->UmpireMaterial) umpireMaterial = m->UmpireMaterial;
        if (!umpireMaterial) {
            umpireMaterial = std::make_shared<mvz::Material>();
            umpireMaterial->setName(kMaterialPath);
        }
    }
    if (auto* r = getComponent<mvz::MeshRenderer>(); r != nullptr && r->sharedMaterial() != umpireMaterial) {
        r->setSharedMaterial(umpireMaterial);
    }
    // The texture is set on the shared material at each start, so a change between a weekly or
    // league match and an ordinary one takes effect.
    if (umpireMaterial) umpireMaterial->setMainTexture(weekly ? kWeeklyTexture : kTexture);
    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    // Besides resetting the pose, this asks the match to spawn its fielders unless it is closing.
    setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    // Only the height is changed, putting him on the ground at y = 0.
    mvz::Vec3 p = transform().position();
    p.y = 0.0f;
    transform().setPosition(p);
}

void Umpire::setUmpireDecisionTo(UMPIRE_DECISION decision) {
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isLastBallRunComplete = false;
    currentDecision = decision;
    // Only the first decision of a chain switches the state and camera here. A follow-up such as a
    // free hit finds the match already in the umpire state and does not enter it again.
    if (decision != UMPIRE_DECISION::IDLE && match() != nullptr && !matchIn(INGAME_STATES::UMPIRE_DECISION)) {
        moveMatchTo(INGAME_STATES::UMPIRE_DECISION);
        showUmpireCamera();
    }
    if (InGamecontroller* m = match(); m != nullptr && !matchClosing()) m->spawnFielders();

    InGamecontroller* m = match();
    switch (decision) {
        case UMPIRE_DECISION::IDLE:
            animationSpeed = idleAnimationSpeed;
            // Idle hands the match back to the bowler only when it ends a decision. The idle set
            // at start-up, with the match in some other state, starts no check.
            if (matchIn(INGAME_STATES::UMPIRE_DECISION)) poll("OnIdleDecisionComplete", &Umpire::OnIdleDecisionComplete);
            // Reaching the target is enough: with a target of 120, 120 runs triggers the check,
            // but not before two balls have been thrown.
            if (m != nullptr && m->NoOfBallsThrown >= 2 && m->CurrentMatchRuns >= m->TargetRuns && !matchClosing()) {
                m->CheckGameStatus();
            }
            break;
        case UMPIRE_DECISION::SIX:
        case UMPIRE_DECISION::FOUR: {
            animationSpeed = kSignalSpeed;
            const bool six = decision == UMPIRE_DECISION::SIX;
            replaceRunningRuns(six ? 6 : 4);
            if (Player_Details* s = striker()) (six ? s->Sixes : s->Fours) += 1;
            if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isStrikeChanged = false;
            if (m != nullptr) {
                if (six) {
                    m->sixHitCount_POWER_HITTER += 1;
                    m->sixHitCount_ThunderBlade += 1;
                    m->sixHitCount_SC_FIRST += 1;
                    markCurrentBall(m->SixSequenceList);
                    m->checkForSixHatrick();
                } else {
                    m->fourHitCount_serialHitter += 1;
                    m->fourHitCount_BoundaryBlaster += 1;
                    m->fourHitCount_SC_FIRST += 1;
                    markCurrentBall(m->FourSequenceList);
                    m->checkForFoursHatrick();
                }
                m->RunsSequenceList.push_back(six ? 6 : 4);
            }
            poll("SixFourDecisionComplete", &Umpire::SixFourDecisionComplete);
            break;
        }
        case UMPIRE_DECISION::OUT:
            animationSpeed = kSignalSpeed;
            if (PluginManager* p = PluginManager::SharedInstance()) p->ShowInterstitial();
            if (ballHitStumps()) {
                showEffect(EFFECTS::EFFECT_OUT);
                // The ball is used without a null test because the condition above holds only when
                // there is one.
                BallScript::SharedInstance()->setBallVelocitToZero();
            }
            if (m != nullptr) {
                // Fun mode also halts the match's running coroutines, so none of them acts on a
                // ball that ended in a wicket.
                if (funMode()) {
                    m->stopCoroutine = true;
                    m->stopAllCoroutines();
                }
                m->AIRunDecision = false;
                m->takeRunDecision = false;
            }
            showUmpireCamera();
            // A wicket on a pending no-ball still owes a free hit, unless it was the shoulder
            // kind. The flag raised here makes the completion step signal the free hit before the
            // batsman leaves.
            if (noBallPending()) {
                clearNoBall();
                if (!ShoulderNoBall) showFreeHitDecision = true;
                Save_UmpireRuns();
            }
            if (m != nullptr) {
                // A wicket ends the partnership, and the ball goes into the run sequence as 0.
                m->MatchPartnerShip = 0;
                m->RunsSequenceList.push_back(0);
            }
            poll("OutDecisionComplete", &Umpire::OutDecisionComplete);
            if (m != nullptr) m->SaveIngameMatchPrefs();
            MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, &transform(), false);
            break;
        case UMPIRE_DECISION::NO_BALL:
            animationSpeed = kSignalSpeed;
            MySound::playCommentary(SOUND_CLIP::COMMENTARY_NOBALL, &transform(), false);
            showUmpireCamera();
            if (ballHitStumps()) showEffect(EFFECTS::EFFECT_FREE_HITS);
            if (ShoulderNoBall) {
                // A head-high ball called by the keeper: one run, no free hit.
                if (m != nullptr) {
                    rewriteLatestBall(*m, BALL_TYPE::NO_BALL);
                    bookExtraRun(*m);
                }
            } else {
                // The run for a front-foot no-ball was booked at the release, so only the free hit
                // is noted here.
                showFreeHitDecision = true;
            }
            // A no-ball cancels any dismissal text already written for the striker.
            if (Player_Details* s = striker()) s->outStatus = "Not out";
            uncountBallFaced(true);
            poll("NoBallDecisionComplete", &Umpire::NoBallDecisionComplete);
            break;
        case UMPIRE_DECISION::WIDE:
            animationSpeed = kSignalSpeed;
            MySound::playCommentary(SOUND_CLIP::COMMENTARY_WIDE, &transform(), false);
            showEffect(EFFECTS::EFFECT_WIDE);
            if (m != nullptr) {
                rewriteLatestBall(*m, BALL_TYPE::WIDE_BALL);
                bookExtraRun(*m);
            }
            if (noBallPending()) {
                // A front-foot no-ball was booked with its run when the ball
                // was released; the wide's own run above stands for the
                // delivery, so the no-ball is only cleared, not scored again.
                clearNoBall();
            }
            if (BallScript* ball = BallScript::SharedInstance()) ball->isWideBall = true;
            uncountBallFaced(true);
            poll("WideBallDecisionComplete", &Umpire::WideBallDecisionComplete);
            break;
        case UMPIRE_DECISION::NODDING:
            showUmpireCamera();
            // A nod on a pending no-ball also owes a free hit, which the completion step signals
            // next.
            if (noBallPending()) {
                clearNoBall();
                showFreeHitDecision = true;
                Save_UmpireRuns();
            }
            poll("onNoddingDecisionComplete", &Umpire::onNoddingDecisionComplete);
            if (Player_Details* s = striker()) s->outStatus = "Not out";
            // The broken stumps are replaced by a fresh set.
            if (mvz::GameObject* old = mvz::engine().find("Stumps_Batsman(Clone)")) mvz::engine().destroy(old);
            if (m != nullptr && m->stumps != nullptr) {
                // The template is kept switched off; its copy stands.
                if (mvz::GameObject* fresh = mvz::engine().instantiate(m->stumps)) {
                    fresh->setActive(true);
                    m->StumpsObject = fresh;
                }
            }
            break;
        case UMPIRE_DECISION::POWER_PLAY:
            showEffect(EFFECTS::EFFECT_POWER_PLAY);
            break;
        case UMPIRE_DECISION::FREE_HIT:
            animationSpeed = kSignalSpeed;
            MySound::playCommentary(SOUND_CLIP::COMMENTARY_FREEHIT, &transform(), false);
            // The debt is cleared as the signal starts; otherwise the next completion step would
            // signal the free hit again.
            showFreeHitDecision = false;
            if (m != nullptr) {
                m->isFreeHit = true;
                m->isResetFreeHitFlag = false;
            }
            poll("OnFreeHitDecisionComplete", &Umpire::OnFreeHitDecisionComplete);
            break;
        // No check is started for these: the signal plays at the speed last set, and the decision
        // stays until another one is made.
        case UMPIRE_DECISION::BYE:
        case UMPIRE_DECISION::LEG_BYE:
        case UMPIRE_DECISION::THIRD_UMPIRE:
            break;
    }

    // Comes after the switch because it uses the speed chosen there. The checks started above
    // first fire 0.1 s later, when the clip is already running.
    playSignal();

    GameManager* gm = game();
    // The HUD is hidden for a real decision, but stays in fun mode and button mode. With no game
    // manager it is hidden too.
    if (m != nullptr && decision != UMPIRE_DECISION::IDLE && !funMode() && (gm == nullptr || !gm->isButtonMode)) {
        m->isDisplayHud = false;
    }
}

void Umpire::playSignal() {
    // The decision's number is the index into the clip table. With no clip in that slot, whatever
    // was playing goes on.
    const auto& clip = animationClip[static_cast<size_t>(currentDecision)];
    if (animaton == nullptr || !clip) return;
    if (!animaton->hasClip(clip->name)) animaton->addClip(clip, clip->name);
    if (mvz::AnimationState* s = animaton->state(clip->name)) {
        // Signals play once: the match waits for their end.
        s->setWrapMode(mvz::WrapMode::Once);
        s->setSpeed(animationSpeed);
    }
    animaton->crossFade(clip->name);
}

// Without an Animation this is false, so the completion step runs at the first check and the match
// does not hang. The idle clip counts as playing too, so idle also waits for its clip to end.
bool Umpire::signalPlaying() const { return animaton != nullptr && animaton->isPlaying(); }

// A completion step runs every 0.1 s from 0.1 s on; it returns at once while
// the signal plays, and cancels its own repeat when it acts.
void Umpire::poll(const char* name, void (Umpire::*step)()) {
    // The name identifies the repeat, so it must match the string each completion step passes to
    // cancelInvoke; a mismatch would run the step again every 0.1 s.
    invokeRepeating(name, [this, step] {
        if (signalPlaying()) return;
        (this->*step)();
    }, kPollPeriod, kPollPeriod);
}

void Umpire::setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec) {
    InGamecontroller* m = match();
    // The match waits in the umpire state for the whole delay. When the decision arrives it
    // normally finds that state already set, so only cases that ask for the umpire camera
    // themselves switch to it.
    if (decision != UMPIRE_DECISION::IDLE && m != nullptr) moveMatchTo(INGAME_STATES::UMPIRE_DECISION);
    if (decision == UMPIRE_DECISION::OUT) {
        // The wicket is recorded at once, not after the delay.
        if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isBatsManOut = true;
        if (m != nullptr) mvz::prefs().setInt(m->batsManOutKey(), 1);
    }
    // Lowered so that an earlier cancellation does not block this decision.
    stopCoroutine = false;
    startCoroutine("setUmpireDecisionAfter", delayedDecision(decision, sec));
}

mvz::Task Umpire::delayedDecision(UMPIRE_DECISION decision, float sec) {
    co_await mvz::waitSeconds(sec);
    // The flag is read after the wait, so raising it at any time during the delay drops the
    // decision.
    if (!stopCoroutine) setUmpireDecisionTo(decision);
}

void Umpire::Save_UmpireRuns() {
    InGamecontroller* m = match();
    if (m == nullptr) return;
    GameManager* gm = game();
    mvz::PrefStore& p = mvz::prefs();
    // The prefix keeps a weekly tournament's saved values apart from those of other matches.
    const std::string prefix = gm != nullptr && gm->isPlayingWeekly_Tournament ? "W" : p.getString("DataPrefix");
    p.setInt(prefix + "CurrentMatchRunsSET", m->CurrentMatchRuns);
    p.setInt(prefix + "NoOfOversDone", m->NoOfOversDone);
    p.setInt(prefix + "goodBallCnt", m->goodBallCnt);
    p.setInt(prefix + "NoOfBallsThrown", m->NoOfBallsThrown);
    // The SET copies are read back from the keys just written, so the plain keys must be stored
    // first. With 4 overs done, both keys end up as 4.
    p.setInt(prefix + "NoOfOversDoneSET", p.getInt(prefix + "NoOfOversDone"));
    p.setInt(prefix + "goodBallCntSET", p.getInt(prefix + "goodBallCnt"));
    p.setInt(prefix + "NoOfBallsThrownSET", p.getInt(prefix + "NoOfBallsThrown"));
}

// A boundary replaces whatever the batsmen had run on the ball.
void Umpire::replaceRunningRuns(int runs) {
    BatsmanScript* b = BatsmanScript::SharedInstance();
    const int running = b != nullptr ? b->RunningRuns : 0;
    Player_Details* s = striker();
    InGamecontroller* m = match();
    if (m != nullptr) {
        // Only the difference is added, as the runs taken are already in the total. With 2 run and
        // then a four, a total of 50 becomes 52, and a batsman on 12 goes to 10 and then 14.
        m->CurrentMatchRuns += runs - running;
        m->MatchPartnerShip += runs - running;
    }
    if (s != nullptr) s->BatsmanRuns -= running;
    // Saved after the match total has changed; the batsman's own runs are not part of this save.
    Save_UmpireRuns();
    if (s != nullptr) s->BatsmanRuns += runs;
}

// Called after any extra run is booked, so the saved totals include it. The count of balls faced
// is not itself among the saved values.
void Umpire::uncountBallFaced(bool save) {
    lowerBallsPlayed();
    if (save) Save_UmpireRuns();
}

void Umpire::OnIdleDecisionComplete() {
    cancelInvoke("OnIdleDecisionComplete");
    moveMatchTo(INGAME_STATES::BOWLER_RETURN_BACK);
}

void Umpire::SixFourDecisionComplete() {
    // A boundary off a no-ball still owes the free hit, so that signal comes before idle.
    if (showFreeHitDecision) {
        showEffect(EFFECTS::EFFECT_FREE_HITS);
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    } else {
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
    showFourDecision = false;
    showSixDecision = false;
    if (InGamecontroller* m = match()) m->CheckGameStatus();
    cancelInvoke("SixFourDecisionComplete");
}

void Umpire::WideBallDecisionComplete() {
    setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    cancelInvoke("WideBallDecisionComplete");
}

// Picks the next signal in a fixed order: boundary, free hit, then idle for the shoulder kind. A
// no-ball hit for four goes no-ball, four, free hit, idle, and then back to the bowler.
void Umpire::NoBallDecisionComplete() {
    if (showFourDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
    } else if (showSixDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    } else if (showFreeHitDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    } else if (ShoulderNoBall) {
        ShoulderNoBall = false;
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
    clearNoBall();
    cancelInvoke("NoBallDecisionComplete");
}

void Umpire::OutDecisionComplete() {
    cancelInvoke("OutDecisionComplete");
    if (showFreeHitDecision) {
        // Remembers that a wicket came first, so the end of the free-hit signal sends the batsman
        // off instead of going to idle.
        freeHitAfterOutDecision = true;
        lowerBallsPlayed();
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
        showEffect(EFFECTS::EFFECT_FREE_HITS);
        return;
    }
    InGamecontroller* m = match();
    if (m == nullptr) return;
    // The status check comes first because it can end the match; the batsman leaves, or fun mode
    // resets, only if play goes on.
    m->CheckGameStatus();
    if (!m->MatchEnd) moveMatchTo(funMode() ? INGAME_STATES::RESET_FUN_MODE : INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void Umpire::onNoddingDecisionComplete() {
    if (showFreeHitDecision) {
        lowerBallsPlayed();
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
        showEffect(EFFECTS::EFFECT_FREE_HITS);
    }
    // The match goes back to the bowler at once, even if a free-hit signal has just begun. That
    // signal's own check keeps running and later sets idle, which starts no further check once the
    // match has left the umpire state.
    moveMatchTo(INGAME_STATES::BOWLER_RETURN_BACK);
    // A waiting idle check would send the match back to the bowler a second time.
    cancelInvoke("OnIdleDecisionComplete");
    cancelInvoke("onNoddingDecisionComplete");
}

void Umpire::OnFreeHitDecisionComplete() {
    cancelInvoke("OnFreeHitDecisionComplete");
    if (freeHitAfterOutDecision) {
        freeHitAfterOutDecision = false;
        moveMatchTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
    } else {
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
}
