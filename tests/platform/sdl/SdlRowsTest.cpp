// Triangles filled as rows: the ceiling used for their ends is the
// library's for every float an int holds, and rows joined in a run of one
// colour cover each pixel of each run as often as the triangles' own rows
// do, on tables of cases, random lists and the demo ground seen from many
// places.

#include "platform/sdl/SdlRows.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Scene3D.h"

#include <gtest/gtest.h>

#include "tests/support/PlatformDemoScene.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace mvz {
namespace {

using sdlrows::Area;

TEST(SdlRowsTest, CeilingIsTheLibrarysForEveryFloatAnIntHolds) {
    auto check = [](float v) {
        if (!(v >= -2147483648.0f && v < 2147483648.0f)) return;
        ASSERT_EQ(sdlrows::ceilInt(v), int(std::ceil(v))) << v;
    };
    const float table[] = {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 0.49999997f, -0.49999997f,
                           1e-45f, -1e-45f, 1e-38f, -1e-38f, 8388607.5f, -8388607.5f, 8388608.0f, 16777216.0f,
                           2147483520.0f, -2147483520.0f, -2147483648.0f, 959.5f, 639.49997f, -0.50000006f};
    for (float v : table) {
        check(v);
        check(std::nextafter(v, 1e30f));
        check(std::nextafter(v, -1e30f));
    }
    // Every float near each integer of the frame and far beyond it, and any
    // bits at random.
    for (int i = -5000; i <= 5000; ++i)
        for (float base : {float(i), float(i) + 0.5f, float(i) * 4096.0f}) {
            float v = base;
            for (int k = 0; k < 8; ++k) check(v = std::nextafter(v, 1e30f));
            v = base;
            for (int k = 0; k < 8; ++k) check(v = std::nextafter(v, -1e30f));
        }
    std::mt19937 rng(11);
    for (int i = 0; i < 2000000; ++i) {
        const std::uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
    }
}

ScreenTriangle tri(float ax, float ay, float bx, float by, float cx, float cy);

// Four rows at a time give the rows one at a time gives, to the pixel:
// corners anywhere (on pixel centres and edges, far off, beyond an int, not
// a number), in any order, under any clip.
TEST(SdlRowsTest, RowsFourAtATimeAreThoseOneAtATime) {
    std::mt19937 rng(17);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const float odd[] = {0.5f, -0.5f, 1e-30f, 1e9f, -1e9f, 3e9f, -3e9f, 1e30f, std::nanf(""), 1.0f / 0.0f, -1.0f / 0.0f};
    auto coord = [&](int reach) {
        switch (pick(6)) {
            case 0: return float(pick(reach * 2)) / 2.0f - float(reach) / 4.0f;  // on centres and edges
            case 1: return odd[pick(int(std::size(odd)))] + (pick(2) ? float(pick(reach)) : 0.0f);
            default: return float(pick(reach * 1000)) / 1000.0f - float(reach) / 4.0f;
        }
    };
    std::vector<Area> four, one;
    for (int i = 0; i < 200000; ++i) {
        const int reach = pick(3) == 0 ? 20 : pick(2) ? 400 : 3000;
        ScreenTriangle t = tri(coord(reach), coord(reach), coord(reach), coord(reach), coord(reach), coord(reach));
        if (pick(4) == 0) t.v[2].y = t.v[pick(2)].y;  // a flat top or bottom
        if (pick(8) == 0) t.v[1] = t.v[0];            // two corners in one place
        const Area clip = pick(3) ? Area{0, 0, 960, 640} : Area{pick(900) - 100, pick(600) - 100, pick(900), pick(600)};
        four.clear();
        one.clear();
        sdlrows::spans(t, clip, four);
        sdlrows::spansByRow(t, clip, one);
        ASSERT_EQ(four.size(), one.size()) << i;
        for (size_t k = 0; k < one.size(); ++k) {
            ASSERT_EQ(four[k].x, one[k].x) << i << " row " << k;
            ASSERT_EQ(four[k].y, one[k].y) << i << " row " << k;
            ASSERT_EQ(four[k].w, one[k].w) << i << " row " << k;
            ASSERT_EQ(four[k].h, one[k].h) << i << " row " << k;
        }
    }
}

// How often each pixel of a frame is covered by each run of rows.
class Coverage {
public:
    static constexpr int kW = 160, kH = 120;
    explicit Coverage(size_t runs) : counts_(runs, std::vector<int>(kW * kH, 0)) {}
    void add(size_t run, const std::vector<Area>& rows, size_t from = 0) {
        for (size_t i = from; i < rows.size(); ++i) {
            const Area& r = rows[i];
            ASSERT_EQ(r.h, 1);
            ASSERT_GT(r.w, 0);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, kW);
            ASSERT_LT(r.y, kH);
            for (int x = r.x; x < r.x + r.w; ++x) ++counts_[run][size_t(r.y * kW + x)];
        }
    }
    bool operator==(const Coverage&) const = default;

private:
    std::vector<std::vector<int>> counts_;
};

ScreenTriangle tri(float ax, float ay, float bx, float by, float cx, float cy) {
    ScreenTriangle t;
    t.v[0].x = ax, t.v[0].y = ay, t.v[1].x = bx, t.v[1].y = by, t.v[2].x = cx, t.v[2].y = cy;
    return t;
}

// Runs of triangles drawn as rows: the triangles' own rows, and the rows
// joined run by run; both covering each pixel of each run as often. Returns
// the number of rows of each.
std::pair<size_t, size_t> compare(const std::vector<std::vector<ScreenTriangle>>& runs, const Area& clip) {
    Coverage own(runs.size()), joined(runs.size());
    std::vector<Area> plain, rows;
    sdlrows::Joiner joiner;
    size_t ownRows = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        const size_t begin = rows.size();
        joiner.start(clip);
        for (const ScreenTriangle& t : runs[k]) {
            plain.clear();
            sdlrows::spans(t, clip, plain);
            ownRows += plain.size();
            own.add(k, plain);
            joiner.add(t, rows);
        }
        joined.add(k, rows, begin);
    }
    EXPECT_TRUE(own == joined);
    return {ownRows, rows.size()};
}

// A quad of corners p00 p10 p11 p01 split into n x m tiles of two halves,
// in the order a tiled face gives them.
std::vector<ScreenTriangle> tiles(float x0, float y0, float ux, float uy, float vx, float vy, int n, int m) {
    std::vector<ScreenTriangle> out;
    auto at = [&](int i, int j, float& x, float& y) {
        x = x0 + ux * float(i) / float(n) + vx * float(j) / float(m);
        y = y0 + uy * float(i) / float(n) + vy * float(j) / float(m);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            float ax, ay, bx, by, cx, cy, dx, dy;
            at(i, j, ax, ay), at(i + 1, j, bx, by), at(i + 1, j + 1, cx, cy), at(i, j + 1, dx, dy);
            out.push_back(tri(ax, ay, bx, by, cx, cy));
            out.push_back(tri(ax, ay, cx, cy, dx, dy));
        }
    return out;
}

TEST(SdlRowsTest, JoinedRowsCoverWhatTheTrianglesDo) {
    const Area all{0, 0, Coverage::kW, Coverage::kH};
    using Runs = std::vector<std::vector<ScreenTriangle>>;
    struct Case {
        const char* what;
        Runs runs;
        Area clip;
        long joinedRows;  // rows left after joining; -1: as many as the triangles' own
    };
    const Case cases[] = {
        {"two halves of a square: a row each", {{tri(10, 10, 50, 10, 50, 40), tri(10, 10, 50, 40, 10, 40)}}, all, 30},
        {"joined leftwards", {{tri(50, 10, 50, 40, 90, 40), tri(20, 10, 50, 10, 50, 40)}}, all, 30},
        {"halves in two runs: not joined", {{tri(10, 10, 50, 10, 50, 40)}, {tri(10, 10, 50, 40, 10, 40)}}, all, 60},
        {"the same twice: not joined", {{tri(10, 10, 50, 10, 50, 40), tri(10, 10, 50, 10, 50, 40)}}, all, 60},
        {"a pixel apart: not joined", {{tri(10, 10, 30, 10, 30, 30), tri(31, 10, 50, 10, 31, 30)}}, all, -1},
        {"a tiled square", {tiles(5, 5, 0, 100, 140, 0, 12, 12)}, all, 100},
        {"a tiled square, cut", {tiles(5, 5, 0, 100, 140, 0, 12, 12)}, {30, 20, 60, 50}, 50},
        {"a slanted tiled quad", {tiles(80, -20, -90, 130, 150, 40, 12, 12)}, all, 120},
        // The third run's rows meet the first's: not joined.
        {"a run between two", {{tri(10, 10, 50, 10, 50, 40)}, {tri(10, 60, 50, 60, 50, 90)}, {tri(50, 10, 50, 40, 90, 40)}},
         all, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [own, joined] = compare(c.runs, c.clip);
        EXPECT_EQ(long(joined), c.joinedRows == -1 ? long(own) : c.joinedRows);
    }
}

// Lists at random: tiled quads, fans and lone triangles of every size, cut
// into runs at random, under any clip.
TEST(SdlRowsTest, RandomRunsJoinedCoverWhatTheTrianglesDo) {
    std::mt19937 rng(5);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto coord = [&](int reach) { return float(pick(reach * 100)) / 100.0f - float(reach) / 4.0f; };
    size_t own = 0, joined = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        std::vector<ScreenTriangle> list;
        for (int part = 1 + pick(4); part-- > 0;) {
            const int kind = pick(3);
            if (kind == 0) {
                auto t = tiles(coord(200), coord(160), coord(200), coord(160), coord(200), coord(160), 1 + pick(12),
                               1 + pick(12));
                list.insert(list.end(), t.begin(), t.end());
            } else if (kind == 1) {  // a fan about one corner
                const float cx = coord(160), cy = coord(120);
                float px = coord(200), py = coord(160);
                for (int k = pick(8); k-- > 0;) {
                    const float qx = coord(200), qy = coord(160);
                    list.push_back(tri(cx, cy, px, py, qx, qy));
                    px = qx, py = qy;
                }
            } else {
                list.push_back(tri(coord(200), coord(160), coord(200), coord(160), coord(200), coord(160)));
            }
        }
        std::vector<std::vector<ScreenTriangle>> runs(1);
        for (const ScreenTriangle& t : list) {
            if (pick(8) == 0) runs.emplace_back();
            runs.back().push_back(t);
        }
        const Area clip = pick(3) ? Area{0, 0, Coverage::kW, Coverage::kH}
                                  : Area{pick(80), pick(60), 1 + pick(80), 1 + pick(60)};
        const auto [o, j] = compare(runs, clip);
        own += o;
        joined += j;
        if (HasFailure()) return;
    }
    EXPECT_LT(joined, own);
}

// The demo ground, its creases and what stands on it, seen from above and
// around at many heights: rows of each colour joined as the 3D view joins
// them.
TEST(SdlRowsTest, TheDemoGroundJoinedCoversWhatItsTrianglesDo) {
    ASSERT_TRUE(loadPlatformDemo());
    Camera::setScreenSize(Coverage::kW, Coverage::kH);
    GameObject* o = engine().createObject("Look");
    auto* cam = o->addComponent<Camera>();
    std::mt19937 rng(3);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    std::vector<ScreenTriangle> tris;
    size_t own = 0, joined = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        o->transform().setPosition(Vec3(float(pick(81) - 40), 0.5f + float(pick(300)) / 10.0f, float(pick(81) - 40)));
        o->transform().setRotation(Quat(Vec3(float(pick(90)) * math::kDeg2Rad, float(pick(360)) * math::kDeg2Rad, 0.0f)));
        Scene3D::build(*cam, tris);
        // Runs of one colour, as the view gathers them.
        std::vector<std::vector<ScreenTriangle>> runs;
        for (const ScreenTriangle& t : tris) {
            const ScreenVertex& c = t.v[0];
            if (runs.empty() || !(runs.back().back().v[0].r == c.r && runs.back().back().v[0].g == c.g &&
                                  runs.back().back().v[0].b == c.b && runs.back().back().v[0].a == c.a))
                runs.emplace_back();
            runs.back().push_back(t);
        }
        const auto [a, b] = compare(runs, Area{0, 0, Coverage::kW, Coverage::kH});
        own += a;
        joined += b;
        if (HasFailure()) break;
    }
    engine().reset();
    EXPECT_LT(joined, own);
}

}  // namespace
}  // namespace mvz
