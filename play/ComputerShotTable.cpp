/*
 * Turns a delivery into the computer batsman's stroke by table lookup: length type and spin select
 * a row, and x selects a band within it. Small builder functions write the rows, table() holds
 * them in one static structure built on first use, and choose() mirrors left-handers, walks the
 * row and settles a two-outcome band with one drawn number. The walk relies on thresholds rising
 * along each row, because the last band that matches wins.
 */
#include "play/ComputerShotTable.h"

#include <vector>

namespace {
using S = BATSMAN_STATES;

// The mark belongs to the cell, not the stroke: COVER_DRIVE carries it in negTwo() but not in the
// YORKER row for spin +1.
struct Out {
    S shot;
    bool keep;  // marked: the ball keeps the position where it met the bat
};
enum class Op { Below, From, Above };
struct Band {
    Op op;
    float t;
    Out a;
    int bound;  // -1: one outcome
    Out b;
};
using Row = std::vector<Band>;

Out D(S s) { return {s, true}; }
Out P(S s) { return {s, false}; }
Band lo(float t, Out a) { return {Op::Below, t, a, -1, a}; }
// The upper edge of the opening band is in effect set by the threshold of the band after it, so
// moving that edge means changing both numbers.
Band lo(float t, Out a, int bound, Out b) { return {Op::Below, t, a, bound, b}; }
Band fr(float t, Out a) { return {Op::From, t, a, -1, a}; }
Band fr(float t, Out a, int bound, Out b) { return {Op::From, t, a, bound, b}; }
Band ab(float t, Out a) { return {Op::Above, t, a, -1, a}; }

// Rows of the full and yorker lengths for spins -2, -1 and 0 differ only in their bounds.
Row negTwo(int drive, int glance) {
    // With drive = 51, x = -3 falls in the band from -4: r = 50 plays COVER_DRIVE and r = 51 plays
    // SQUARE_CUT. The next band splits at the same bound.
    return {lo(-4, P(S::SKIP_SHOT)), fr(-4, D(S::COVER_DRIVE), drive, D(S::SQUARE_CUT)),
            fr(-2.5f, D(S::OFF_DRIVE), drive, D(S::LATE_CUT)), fr(0.4f, D(S::BIG_SHOT)), fr(1.5f, D(S::PULL)),
            fr(2.8f, D(S::HOOK)), fr(3.5f, P(S::BYE_AREA), glance, P(S::LEG_GLANCE))};
}
Row negOne(int drive, int glance) {
    return {lo(-4, P(S::SKIP_SHOT)), fr(-4, D(S::COVER_DRIVE), drive, D(S::SQUARE_CUT)),
            fr(-2.1f, D(S::OFF_DRIVE), drive, D(S::LATE_CUT)), fr(0.1f, D(S::BIG_SHOT)), fr(1, D(S::PULL)),
            fr(2.2f, D(S::HOOK)), fr(3, P(S::BYE_AREA), glance, P(S::LEG_GLANCE))};
}
Row zero(int glance) {
    return {lo(-3, D(S::SQUARE_CUT)), fr(-3, D(S::LATE_CUT)), fr(-2.4f, D(S::COVER_DRIVE)),
            fr(-1.5f, D(S::OFF_DRIVE)), fr(-0.6f, P(S::STRAIGHT_DRIVE)), fr(-0.1f, D(S::ON_DRIVE)),
            fr(0.6f, D(S::BIG_SHOT)), fr(1.5f, D(S::PULL)), fr(2.4f, D(S::HOOK)),
            fr(3, P(S::BYE_AREA), glance, P(S::LEG_GLANCE))};
}
// Spin +1 and +2: the first two bands as given, the rest shared.
Row plusOne(Band first, Band second, int glance) {
    // The second passed band has to start below -2.7, where the shared bands take over; the rows
    // in the table pass -3.
    return {first, second, fr(-2.7f, D(S::COVER_DRIVE)), fr(-1.8f, D(S::OFF_DRIVE)), fr(-0.8f, P(S::STRAIGHT_DRIVE)),
            fr(-0.3f, D(S::ON_DRIVE)), fr(0.8f, D(S::BIG_SHOT)), fr(1.7f, D(S::PULL)), fr(2.6f, D(S::HOOK)),
            fr(3.2f, P(S::BYE_AREA), glance, P(S::LEG_GLANCE))};
}
Row plusTwo(Band first, Band second, int glance) {
    return {first, second, fr(-3.2f, D(S::COVER_DRIVE)), fr(-1.8f, D(S::OFF_DRIVE)), fr(-1.2f, P(S::STRAIGHT_DRIVE)),
            fr(-0.1f, D(S::ON_DRIVE)), fr(0.4f, D(S::BIG_SHOT)), fr(1.7f, D(S::PULL)), fr(2.6f, D(S::HOOK)),
            fr(3.2f, P(S::BYE_AREA), glance, P(S::LEG_GLANCE))};
}
// Bouncer bands: "leave if r < 21, else the shot".
Band bl(float t, S s) { return fr(t, P(S::SKIP_SHOT), 21, P(s)); }
// The draw runs the other way round from bl: here r = 0..30 plays the glance and 31..99 leaves the
// ball, while bl leaves it for 0..20.
Band glanceOrLeave(float t) { return fr(t, P(S::LEG_GLANCE_BOUNCE), 31, P(S::SKIP_SHOT)); }

const std::vector<std::vector<Row>>& table() {
    // Indexed as [length type][spin + 2], so the order of both levels is part of the data. No row
    // may be empty, since choose() reads its front.
    static const std::vector<std::vector<Row>> t = {
        // YORKER, spins -2 .. +2
        {negTwo(51, 31), negOne(36, 51), zero(51),
         plusOne(lo(-3, P(S::COVER_DRIVE), 26, P(S::SQUARE_CUT)), fr(-3, P(S::OFF_DRIVE), 26, P(S::LATE_CUT)), 36),
         plusTwo(lo(-4, P(S::COVER_DRIVE), 41, P(S::SQUARE_CUT)), fr(-4, P(S::OFF_DRIVE), 41, P(S::LATE_CUT)), 26)},
        // FULL_PITCHED
        {negTwo(31, 31), negOne(31, 31), zero(51), plusOne(lo(-3, P(S::SQUARE_CUT)), fr(-3, P(S::LATE_CUT)), 51),
         plusTwo(lo(-4, P(S::SQUARE_CUT)), fr(-4, P(S::LATE_CUT)), 31)},
        // GOOD_LENGTH
        {{lo(-4, P(S::SKIP_SHOT)), fr(-4, D(S::SQUARE_CUT)), fr(-2.5f, D(S::LATE_CUT)), fr(0.4f, D(S::BIG_SHOT)),
          fr(1.5f, D(S::PULL)), fr(2.8f, D(S::HOOK)), fr(3.5f, P(S::BYE_AREA), 31, P(S::LEG_GLANCE))},
         {lo(-4, P(S::SKIP_SHOT)), fr(-4, D(S::SQUARE_CUT)), fr(-2.1f, D(S::LATE_CUT)), fr(0.1f, D(S::BIG_SHOT)),
          fr(1, D(S::PULL)), fr(2.2f, D(S::HOOK)), fr(3, P(S::BYE_AREA), 51, P(S::LEG_GLANCE))},
         zero(41), plusOne(lo(-3, P(S::SQUARE_CUT)), fr(-3, P(S::LATE_CUT)), 41),
         plusTwo(lo(-4, P(S::SQUARE_CUT)), fr(-4, P(S::LATE_CUT)), 31)},
        // SHORT_PITCHED
        {{lo(-3.8f, P(S::SKIP_SHOT)), fr(-3.8f, P(S::SQUARE_CUT_BOUNCE)), fr(0.2f, P(S::LATE_CUT_BOUNCE)),
          fr(1.4f, P(S::BIG_SHOT)), fr(1.8f, P(S::HOOK)), fr(3.5f, P(S::BYE_AREA))},
         {lo(-3.8f, P(S::SKIP_SHOT)), fr(-3.8f, P(S::SQUARE_CUT_BOUNCE)), fr(0.2f, P(S::LATE_CUT_BOUNCE)),
          fr(1.4f, P(S::BIG_SHOT)), fr(1.8f, P(S::HOOK)), ab(2.2f, P(S::PULL))},
         {lo(-3.8f, P(S::SKIP_SHOT)), fr(-3.8f, P(S::SQUARE_CUT_BOUNCE)), fr(-1.2f, P(S::COVER_DRIVE)),
          fr(0.2f, P(S::ON_DRIVE)), fr(1.4f, P(S::BIG_SHOT)), fr(1.8f, P(S::LEG_GLANCE)), ab(3, P(S::PULL))},
         {lo(-4, P(S::SKIP_SHOT)), fr(-4, P(S::SQUARE_CUT_BOUNCE)), fr(-3.5f, P(S::LATE_CUT_BOUNCE)),
          fr(-3, P(S::COVER_DRIVE)), fr(0.2f, P(S::STRAIGHT_DRIVE)), fr(1, P(S::BIG_SHOT)), fr(1.8f, P(S::HOOK)),
          ab(3, P(S::PULL))},
         {lo(-4, P(S::SKIP_SHOT)), fr(-4, P(S::SQUARE_CUT_BOUNCE)), fr(-3.5f, P(S::COVER_DRIVE)),
          fr(-3, D(S::OFF_DRIVE)), fr(-2, D(S::ON_DRIVE)), fr(0, D(S::BIG_SHOT)), fr(1, D(S::HOOK)),
          ab(2, D(S::PULL))}},
        // BOUNCER
        {{lo(-4, P(S::SKIP_SHOT)), bl(-4, S::SQUARE_CUT_BOUNCE), bl(-0.3f, S::LATE_CUT_BOUNCE),
          bl(1.7f, S::PULL_BOUNCE), bl(2.5f, S::HOOK_BOUNCE), bl(3.5f, S::LEG_GLANCE_BOUNCE)},
         {lo(-4, P(S::SKIP_SHOT)), bl(-4, S::SQUARE_CUT_BOUNCE), bl(-0.5f, S::LATE_CUT_BOUNCE),
          bl(1.2f, S::PULL_BOUNCE), bl(2.2f, S::HOOK_BOUNCE), glanceOrLeave(3.4f)},
         {lo(-4, P(S::SKIP_SHOT)), bl(-4, S::SQUARE_CUT_BOUNCE), bl(-1.5f, S::LATE_CUT_BOUNCE),
          bl(-0.6f, S::PULL_BOUNCE), bl(2, S::HOOK_BOUNCE), glanceOrLeave(3.2f)},
         {lo(-4, P(S::SKIP_SHOT)), bl(-4, S::SQUARE_CUT_BOUNCE), bl(-3.2f, S::LATE_CUT_BOUNCE),
          bl(-1.8f, S::PULL_BOUNCE), bl(2.3f, S::HOOK_BOUNCE), glanceOrLeave(3.2f)},
         {lo(-4, P(S::SKIP_SHOT)), bl(-4, S::SQUARE_CUT_BOUNCE), bl(-3.8f, S::LATE_CUT_BOUNCE),
          bl(-2.1f, S::PULL_BOUNCE), bl(0.4f, S::HOOK_BOUNCE), glanceOrLeave(3)}},
    };
    return t;
}
}  // namespace

namespace ComputerShotTable {

ComputerShot choose(int lengthType, int spin, float x, BATSMAN_TYPE hand, const std::function<int()>& draw) {
    // The rows are written for a right-hander: a left-hander facing spin 1 at x = 3 is looked up
    // as spin -1 at x = -3.
    if (hand == BATSMAN_TYPE::LH_BATSMAN) {
        spin = -spin;
        x = -x;
    }
    ComputerShot result;
    // Guards the indexing below. An unknown length or spin returns NONE and uses up no draw.
    if (lengthType < 0 || lengthType > 4 || spin < -2 || spin > 2) return result;
    const Row& row = table()[static_cast<size_t>(lengthType)][static_cast<size_t>(spin + 2)];
    const Band* band = &row.front();
    // There is no early exit, as later matches replace earlier ones: in zero(), x = 0 passes every
    // threshold up to -0.1 and ends on ON_DRIVE. An x below them all keeps the first band.
    for (const Band& b : row) {
        if ((b.op == Op::From && x >= b.t) || (b.op == Op::Above && x > b.t)) band = &b;
    }
    Out out = band->a;
    if (band->bound >= 0) {
        result.drew = true;
        // Without a draw function r is 0, which picks the first outcome, since the bounds in the
        // table are all above 0.
        const int r = draw ? draw() : 0;
        if (r >= band->bound) out = band->b;
    }
    result.shot = out.shot;
    result.keepsHitPosition = out.keep;
    return result;
}

}  // namespace ComputerShotTable
