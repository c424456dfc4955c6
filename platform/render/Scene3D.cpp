#include "platform/render/Scene3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace mvz {
namespace {

struct LocalTri {
    Vec3 p[3];
    Vec3 n;
};

using Mesh = std::vector<LocalTri>;

void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    m.push_back({{a, b, c}, n});
    m.push_back({{a, c, d}, n});
}

// Surface of revolution about y: radius r(t) and height y(t) for t in [0, 1].
template <class F>
Mesh lathe(int rings, int segments, F profile) {
    Mesh m;
    for (int i = 0; i < rings; ++i) {
        Vec2 p0 = profile(float(i) / rings), p1 = profile(float(i + 1) / rings);
        for (int j = 0; j < segments; ++j) {
            float a0 = 2.0f * math::kPi * j / segments, a1 = 2.0f * math::kPi * (j + 1) / segments;
            Vec3 v00(p0.x * std::sin(a0), p0.y, p0.x * std::cos(a0));
            Vec3 v01(p0.x * std::sin(a1), p0.y, p0.x * std::cos(a1));
            Vec3 v10(p1.x * std::sin(a0), p1.y, p1.x * std::cos(a0));
            Vec3 v11(p1.x * std::sin(a1), p1.y, p1.x * std::cos(a1));
            Vec3 mid = (v00 + v01 + v10 + v11) * 0.25f;
            Vec3 n = math::normalizeSafe(Vec3(mid.x, 0.0f, mid.z));
            Vec3 face = glm::cross(v10 - v00, v01 - v00);
            if (glm::length(face) > 1e-8f) {
                Vec3 fn = glm::normalize(face);
                n = glm::dot(fn, mid) < 0.0f ? -fn : fn;
            }
            if (p0.x > 1e-6f) m.push_back({{v00, v01, v11}, n});
            if (p1.x > 1e-6f) m.push_back({{v00, v11, v10}, n});
        }
    }
    return m;
}

Mesh sphereMesh(int rings, int segments) {
    return lathe(rings, segments, [](float t) {
        float a = math::kPi * (t - 0.5f);
        return Vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
    });
}

Mesh capsuleMesh(int rings, int segments) {
    return lathe(rings, segments, [](float t) {
        // Lower cap, then the side, then the upper cap.
        if (t <= 0.4f) {
            float a = math::kPi * 0.5f * (t / 0.4f - 1.0f);
            return Vec2(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a));
        }
        if (t <= 0.6f) return Vec2(0.5f, -0.5f + (t - 0.4f) / 0.2f);
        float a = math::kPi * 0.5f * ((t - 0.6f) / 0.4f);
        return Vec2(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    });
}

Mesh cylinderMesh(int seg) {
    Mesh m = lathe(1, seg, [](float t) { return Vec2(0.5f, -1.0f + 2.0f * t); });
    for (int j = 0; j < seg; ++j) {
        float a0 = 2.0f * math::kPi * j / seg, a1 = 2.0f * math::kPi * (j + 1) / seg;
        for (float y : {-1.0f, 1.0f}) {
            Vec3 c(0, y, 0), p0(0.5f * std::sin(a0), y, 0.5f * std::cos(a0)),
                p1(0.5f * std::sin(a1), y, 0.5f * std::cos(a1));
            m.push_back({{c, p0, p1}, Vec3(0, y, 0)});
        }
    }
    return m;
}

// Round shapes in three levels of detail, chosen by their size on screen:
// the software rasteriser pays for every triangle, however small.
const Mesh& unitMesh(PrimitiveType t, int lod) {
    static const Mesh sphere[3] = {sphereMesh(8, 12), sphereMesh(5, 8), sphereMesh(3, 4)};
    static const Mesh capsule[3] = {capsuleMesh(10, 12), capsuleMesh(5, 8), capsuleMesh(3, 4)};
    static const Mesh cylinder[3] = {cylinderMesh(12), cylinderMesh(8), cylinderMesh(4)};
    lod = std::clamp(lod, 0, 2);
    switch (t) {
        case PrimitiveType::Sphere: return sphere[lod];
        case PrimitiveType::Capsule: return capsule[lod];
        default: return cylinder[lod];
    }
}

int tilesFor(float worldLength) {
    int n = int(std::ceil(std::fabs(worldLength) / Scene3D::kTileSize));
    return std::clamp(n, 1, Scene3D::kMaxTilesPerAxis);
}

// A face from corner o spanned by edges u and v, split into tiles. Shared
// corners are computed once per grid point so neighbouring tiles meet exactly.
void tiledFace(Mesh& m, Vec3 o, Vec3 u, Vec3 v, Vec3 n, int nu, int nv) {
    auto corner = [&](int i, int j) {
        return o + u * (float(i) / float(nu)) + v * (float(j) / float(nv));
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
            quad(m, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), n);
}

// A mesh with its corners and normals each kept once (equal bits, one
// entry): each is transformed once per renderer, whatever the number of
// triangles sharing it, with the same arithmetic as one by one.
struct IndexedMesh {
    struct Tri {
        std::uint32_t p[3];
        std::uint32_t n;
    };
    std::vector<Vec3> points;
    std::vector<Vec3> normals;
    std::vector<Tri> tris;
};

IndexedMesh indexed(const Mesh& m) {
    IndexedMesh out;
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> points, normals;
    auto bits = [](Vec3 v) {
        std::array<std::uint32_t, 3> b{};
        std::memcpy(b.data(), &v.x, 4);
        std::memcpy(b.data() + 1, &v.y, 4);
        std::memcpy(b.data() + 2, &v.z, 4);
        return b;
    };
    auto index = [&](auto& seen, std::vector<Vec3>& list, Vec3 v) {
        auto [it, added] = seen.emplace(bits(v), std::uint32_t(list.size()));
        if (added) list.push_back(v);
        return it->second;
    };
    for (const LocalTri& t : m) {
        IndexedMesh::Tri tri{};
        for (int i = 0; i < 3; ++i) tri.p[i] = index(points, out.points, t.p[i]);
        tri.n = index(normals, out.normals, t.n);
        out.tris.push_back(tri);
    }
    return out;
}

const IndexedMesh& indexedUnitMesh(PrimitiveType t, int lod) {
    static const IndexedMesh sphere[3] = {indexed(unitMesh(PrimitiveType::Sphere, 0)),
                                          indexed(unitMesh(PrimitiveType::Sphere, 1)),
                                          indexed(unitMesh(PrimitiveType::Sphere, 2))};
    static const IndexedMesh capsule[3] = {indexed(unitMesh(PrimitiveType::Capsule, 0)),
                                           indexed(unitMesh(PrimitiveType::Capsule, 1)),
                                           indexed(unitMesh(PrimitiveType::Capsule, 2))};
    static const IndexedMesh cylinder[3] = {indexed(unitMesh(PrimitiveType::Cylinder, 0)),
                                            indexed(unitMesh(PrimitiveType::Cylinder, 1)),
                                            indexed(unitMesh(PrimitiveType::Cylinder, 2))};
    lod = std::clamp(lod, 0, 2);
    switch (t) {
        case PrimitiveType::Sphere: return sphere[lod];
        case PrimitiveType::Capsule: return capsule[lod];
        default: return cylinder[lod];
    }
}

// A plane, or a box, split into tiles, made once for each number of tiles.
const IndexedMesh& tiledMesh(PrimitiveType t, int nx, int ny, int nz) {
    static std::map<std::array<int, 4>, IndexedMesh> made;
    const std::array<int, 4> key{int(t), nx, ny, nz};
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    Mesh tiled;
    if (t == PrimitiveType::Plane) {
        tiledFace(tiled, Vec3(-0.5f, 0, -0.5f), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0), nz, nx);
    } else {
        Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        tiledFace(tiled, Vec3(-0.5f, 0.5f, -0.5f), Z, X, Y, nz, nx);     // top
        tiledFace(tiled, Vec3(-0.5f, -0.5f, -0.5f), X, Z, -Y, nx, nz);   // bottom
        tiledFace(tiled, Vec3(-0.5f, -0.5f, -0.5f), Y, X, -Z, ny, nx);   // back
        tiledFace(tiled, Vec3(-0.5f, -0.5f, 0.5f), X, Y, Z, nx, ny);     // front
        tiledFace(tiled, Vec3(-0.5f, -0.5f, -0.5f), Z, Y, -X, nz, ny);   // left
        tiledFace(tiled, Vec3(0.5f, -0.5f, -0.5f), Y, Z, X, ny, nz);     // right
    }
    return made.emplace(key, indexed(tiled)).first->second;
}

const Vec3 kLight = glm::normalize(Vec3(0.3f, 1.0f, -0.45f));

// What a renderer's triangles are made from, besides the camera and its
// mesh: its world matrix, its scale and its flat colour.
using MadeFrom = std::array<float, 16 + 3 + 4>;
MadeFrom madeFrom(const MeshRenderer& r) {
    const Transform& t = r.transform();
    const Mat4 m = t.localToWorldMatrix();
    const Vec3 scale = t.lossyScale();
    const Color c = r.sharedMaterial()->flatColor();
    MadeFrom from;
    std::memcpy(from.data(), &m[0][0], 16 * sizeof(float));
    std::memcpy(from.data() + 16, &scale[0], 3 * sizeof(float));
    const float colour[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(from.data() + 19, colour, sizeof colour);
    return from;
}

// A renderer's shape in the world, whatever the camera: its corners, its
// normals, its triangles' centres and the colours each normal lights. Kept while the renderer is
// made from the same and keeps its mesh, so a moving camera redoes only the
// view side.
struct WorldShape {
    MadeFrom from{};
    PrimitiveType mesh{};
    const IndexedMesh* shape = nullptr;
    std::vector<Vec3> points, normals, centres;
    struct Lit {
        std::uint8_t rgba[2][4];  // seen from the side of the normal, and from the other
        std::uint8_t made;        // bit i: rgba[i] made (on first sight)
    };
    std::vector<Lit> lit;
};

struct Builder {
    const Camera& cam;
    Quat invRot;
    Vec3 camPos;
    float near, far;
    float sx, sy;  // projection scales
    Rect px;
    float screenH;
    std::vector<ScreenTriangle>& out;

    Vec3 toView(Vec3 w) const { return invRot * (w - camPos); }

    // A point in view space on the screen, in pixels.
    Vec2 place(Vec3 v) const {
        float nx = v.x / v.z * sx, ny = v.y / v.z * sy;
        return Vec2(px.x + (nx + 1.0f) * 0.5f * px.width, screenH - (px.y + (ny + 1.0f) * 0.5f * px.height));
    }

    static ScreenVertex vertex(Vec2 at, const std::uint8_t rgba[4]) {
        ScreenVertex s;
        s.x = at.x;
        s.y = at.y;
        s.r = rgba[0];
        s.g = rgba[1];
        s.b = rgba[2];
        s.a = rgba[3];
        return s;
    }

    int layer = 1;
    float height = 0.0f;

    void emit(const Vec2 (&at)[3], const std::uint8_t rgba[4], float depth) {
        ScreenTriangle t;
        for (int i = 0; i < 3; ++i) t.v[i] = vertex(at[i], rgba);
        t.depth = depth;
        t.layer = layer;
        t.height = height;
        out.push_back(t);
    }

    // A polygon cut by the near plane, as a fan.
    void emit(const Vec3* v, int count, const std::uint8_t rgba[4], float depth) {
        for (int i = 1; i + 1 < count; ++i) emit({place(v[0]), place(v[i]), place(v[i + 1])}, rgba, depth);
    }

    // Corners in view space, each once per renderer, and on the screen
    // (taken only by triangles wholly past the near plane).
    std::vector<Vec3> view{};
    std::vector<Vec2> screen{};

    static const std::uint8_t* lit(WorldShape::Lit& l, Vec3 normal, bool away, Color c) {
        if (!(l.made & (1u << away))) {
            Vec3 n = away ? -normal : normal;
            float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(n, kLight));
            std::uint8_t* rgba = l.rgba[away];
            rgba[0] = std::uint8_t(std::clamp(c.r * shade, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[1] = std::uint8_t(std::clamp(c.g * shade, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[2] = std::uint8_t(std::clamp(c.b * shade, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[3] = std::uint8_t(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
            l.made |= std::uint8_t(1u << away);
        }
        return l.rgba[away];
    }

    // One world triangle: cull, clip at the near plane, project.
    void triangle(const IndexedMesh::Tri& tri, Vec3 centre, WorldShape& world, Color c, bool twoSided) {
        const Vec3 nWorld = world.normals[tri.n];
        float facing = glm::dot(nWorld, camPos - centre);
        if (!twoSided && facing <= 0.0f) return;
        Vec3 v[3] = {view[tri.p[0]], view[tri.p[1]], view[tri.p[2]]};
        if (v[0].z < near && v[1].z < near && v[2].z < near) return;
        if (v[0].z > far && v[1].z > far && v[2].z > far) return;
        // Outside one side plane of the frustum entirely.
        auto outside = [&](auto f) { return f(v[0]) && f(v[1]) && f(v[2]); };
        if (outside([&](Vec3 p) { return p.x * sx > p.z; }) ||
            outside([&](Vec3 p) { return -p.x * sx > p.z; }) ||
            outside([&](Vec3 p) { return p.y * sy > p.z; }) ||
            outside([&](Vec3 p) { return -p.y * sy > p.z; }))
            return;
        const std::uint8_t* rgba = lit(world.lit[tri.n], nWorld, facing < 0.0f, c);
        float depth = (v[0].z + v[1].z + v[2].z) * (1.0f / 3.0f);
        if (v[0].z >= near && v[1].z >= near && v[2].z >= near) {
            emit({screen[tri.p[0]], screen[tri.p[1]], screen[tri.p[2]]}, rgba, depth);
            return;
        }
        // Sutherland-Hodgman against z = near.
        Vec3 poly[4];
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            const Vec3& a = v[i];
            const Vec3& b = v[(i + 1) % 3];
            bool ain = a.z >= near, bin = b.z >= near;
            if (ain) poly[k++] = a;
            if (ain != bin) {
                // Interpolate from the inner end, so a shared edge is cut at
                // the same point in both of its triangles.
                const Vec3& in = ain ? a : b;
                const Vec3& out = ain ? b : a;
                float t = (near - in.z) / (out.z - in.z);
                poly[k++] = in + (out - in) * t;
            }
        }
        if (k >= 3) emit(poly, k, rgba, std::max(depth, near));
    }

    // `from`: madeFrom(r); `world`: its shape as last made for this camera.
    void renderer(const MeshRenderer& r, const MadeFrom& from, WorldShape& world) {
        const Transform& t = r.transform();
        Mat4 m = t.localToWorldMatrix();
        Vec3 scale = glm::abs(t.lossyScale());
        Color c = r.sharedMaterial()->flatColor();
        if (c.a <= 0.0f) return;
        // Cull the whole object by its bounding sphere.
        Vec3 centre = Vec3(m[3]);
        float radius = glm::length(scale) * (r.mesh() == PrimitiveType::Capsule ||
                                                     r.mesh() == PrimitiveType::Cylinder
                                                 ? 1.2f
                                                 : 0.9f);
        Vec3 vc = toView(centre);
        if (vc.z + radius < near || vc.z - radius > far) return;
        float rx = radius * std::sqrt(1.0f + sx * sx), ry = radius * std::sqrt(1.0f + sy * sy);
        if (vc.x * sx - vc.z > rx || -vc.x * sx - vc.z > rx || vc.y * sy - vc.z > ry ||
            -vc.y * sy - vc.z > ry)
            return;

        float thin = std::min(scale.x, scale.z) * 0.1f;
        layer = r.mesh() == PrimitiveType::Plane ||
                        ((r.mesh() == PrimitiveType::Box || r.mesh() == PrimitiveType::Cylinder) &&
                         scale.y < thin)
                    ? 0
                    : 1;
        height = centre.y;
        const IndexedMesh* mesh = nullptr;
        bool twoSided = false;
        if (r.mesh() == PrimitiveType::Plane) {
            // Flat shapes sort by height, not depth, so a few tiles do.
            mesh = &tiledMesh(PrimitiveType::Plane, std::min(4, tilesFor(scale.x)), 0, std::min(4, tilesFor(scale.z)));
            twoSided = true;
        } else if (r.mesh() == PrimitiveType::Box) {
            mesh = &tiledMesh(PrimitiveType::Box, tilesFor(scale.x), tilesFor(scale.y), tilesFor(scale.z));
        } else {
            // Projected radius in pixels decides the detail.
            float pixels = radius * sy * px.height * 0.5f / std::max(vc.z, near);
            mesh = &indexedUnitMesh(r.mesh(), pixels > 24.0f ? 0 : pixels > 6.0f ? 1 : 2);
        }
        if (world.shape != mesh || world.mesh != r.mesh() ||
            std::memcmp(world.from.data(), from.data(), sizeof from) != 0) {
            world.from = from;
            world.mesh = r.mesh();
            world.shape = mesh;
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
            world.points.resize(mesh->points.size());
            for (size_t k = 0; k < mesh->points.size(); ++k) world.points[k] = Vec3(m * Vec4(mesh->points[k], 1.0f));
            world.normals.resize(mesh->normals.size());
            for (size_t k = 0; k < mesh->normals.size(); ++k)
                world.normals[k] = math::normalizeSafe(nm * mesh->normals[k]);
            world.lit.assign(mesh->normals.size(), WorldShape::Lit{});
            world.centres.resize(mesh->tris.size());
            for (size_t k = 0; k < mesh->tris.size(); ++k) {
                const std::uint32_t* p = mesh->tris[k].p;
                world.centres[k] = (world.points[p[0]] + world.points[p[1]] + world.points[p[2]]) * (1.0f / 3.0f);
            }
        }
        view.resize(world.points.size());
        for (size_t k = 0; k < world.points.size(); ++k) view[k] = toView(world.points[k]);
        screen.resize(view.size());
        for (size_t k = 0; k < view.size(); ++k) screen[k] = place(view[k]);
        for (size_t k = 0; k < mesh->tris.size(); ++k) triangle(mesh->tris[k], world.centres[k], world, c, twoSided);
    }
};

}  // namespace

void Scene3D::inputs(const Camera& cam, std::vector<std::uint32_t>& out) {
    // Sized once for all that may be put (not cleared first, so that words
    // are made only past the last size), cut to what was.
    const std::vector<MeshRenderer*>& all = MeshRenderer::all();
    constexpr size_t kCamera = 13 + 3 + 4, kRenderer = (sizeof(std::uintptr_t) + 4 + sizeof(MadeFrom)) / 4;
    out.resize(kCamera + kRenderer * all.size());
    std::uint32_t* at = out.data();
    auto put = [&at](const void* p, size_t bytes) {
        std::memcpy(at, p, bytes);
        at += bytes / 4;
    };
    const Rect shown = cam.pixelRect(), px = cam.viewPixelRect();
    const float camera[] = {shown.x, shown.y, shown.width, shown.height, px.x, px.y, px.width, px.height,
                            cam.fieldOfView(), cam.aspect(), cam.nearClipPlane(), cam.farClipPlane(),
                            float(Camera::screenHeight())};
    static_assert(sizeof camera + sizeof(Vec3) + sizeof(Quat) == kCamera * 4);
    put(camera, sizeof camera);
    const Vec3 position = cam.transform().position();
    const Quat rotation = cam.transform().rotation();
    put(&position, sizeof position);
    put(&rotation, sizeof rotation);
    for (const MeshRenderer* r : all) {
        if (r->isDestroyed() || !r->isActiveAndEnabled()) continue;
        const std::uintptr_t who = reinterpret_cast<std::uintptr_t>(r);
        const std::uint32_t mesh = std::uint32_t(r->mesh());
        const MadeFrom from = madeFrom(*r);
        put(&who, sizeof who);
        put(&mesh, sizeof mesh);
        put(from.data(), sizeof from);
    }
    out.resize(size_t(at - out.data()));
}

namespace {

// A float as an unsigned that rises with it, both zeros as one (for any
// value but one not a number).
std::uint32_t rising(float f) {
    if (f == 0.0f) f = 0.0f;
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) != 0 ? ~u : u | 0x80000000u;
}

// Keys that rise in drawing order, each triangle's its own: its index is
// their last part, so that triangles of the same place keep the list's
// order. A flat triangle's: its height rising, then its depth falling; any
// other's: its depth falling in the high half, the index in the low.
struct FlatKey {
    std::uint64_t place;
    std::uint32_t index;
    bool operator<(const FlatKey& o) const { return place != o.place ? place < o.place : index < o.index; }
};
using DepthKey = std::uint64_t;
std::uint32_t indexOf(const FlatKey& k) { return k.index; }
std::uint32_t indexOf(DepthKey k) { return std::uint32_t(k); }

// Depth keys made in the list's order, sorted a byte of the depth at a time
// from the lowest: each pass keeps the order of equal bytes, so equal depths
// end in the order of their indices, as a sort of the whole keys puts them.
void sortMadeInListOrder(std::vector<DepthKey>& keys, std::vector<DepthKey>& spare) {
    const size_t n = keys.size();
    if (n < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::uint32_t counts[4][256] = {};
    for (const DepthKey k : keys)
        for (int b = 0; b < 4; ++b) ++counts[b][(k >> (32 + 8 * b)) & 0xffu];
    spare.resize(n);
    DepthKey* from = keys.data();
    DepthKey* to = spare.data();
    for (int b = 0; b < 4; ++b) {
        const int shift = 32 + 8 * b;
        std::uint32_t* at = counts[b];
        if (at[(from[0] >> shift) & 0xffu] == n) continue;  // one byte for all
        std::uint32_t sum = 0;
        for (int d = 0; d < 256; ++d) {
            const std::uint32_t count = at[d];
            at[d] = sum;
            sum += count;
        }
        for (size_t i = 0; i < n; ++i) to[at[(from[i] >> shift) & 0xffu]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}
void sortMadeInListOrder(std::vector<FlatKey>& keys) { std::sort(keys.begin(), keys.end()); }

// Sorts keys that are nearly in order by moving each back to its place;
// false, the keys in some order, where they are too far from it for that.
template <class Key>
bool sortNearlySorted(std::vector<Key>& keys) {
    const size_t n = keys.size();
    size_t falls = 0;
    for (size_t i = 1; i < n; ++i) falls += keys[i] < keys[i - 1];
    if (falls * 4 > n) return false;
    const size_t budget = 8 * n + 64;
    size_t moved = 0;
    for (size_t i = 1; i < n; ++i) {
        if (!(keys[i] < keys[i - 1])) continue;
        const Key k = keys[i];
        size_t j = i;
        do {
            keys[j] = keys[j - 1];
            --j;
        } while (j > 0 && k < keys[j - 1]);
        keys[j] = k;
        moved += i - j;
        if (moved > budget) return false;
    }
    return true;
}

// Two sorted lists of keys merged, as indices.
template <class Key>
std::uint32_t* mergeInto(const std::vector<Key>& a, const std::vector<Key>& b, std::uint32_t* out) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) *out++ = b[j] < a[i] ? indexOf(b[j++]) : indexOf(a[i++]);
    while (i < a.size()) *out++ = indexOf(a[i++]);
    while (j < b.size()) *out++ = indexOf(b[j++]);
    return out;
}

}  // namespace

void Scene3D::drawOrder(const std::vector<ScreenTriangle>& tris, std::vector<std::uint32_t>& order,
                        const std::vector<std::uint32_t>* guess) {
    const size_t n = tris.size();
    order.resize(n);
    // Each triangle's key, by its index: a flat one's place, any other's
    // whole key.
    static std::vector<std::uint64_t> keyOf;
    static std::vector<std::uint8_t> flatOf;
    keyOf.resize(n);
    flatOf.resize(n);
    bool keyed = n < 0xffffffffu;
    for (size_t i = 0; i < n && keyed; ++i) {
        const ScreenTriangle& t = tris[i];
        // A depth or flat height not a number, or another layer, orders
        // nothing by these keys: the comparison sort decides.
        if ((t.layer != 0 && t.layer != 1) || std::isnan(t.depth) || (t.layer == 0 && std::isnan(t.height))) {
            keyed = false;
            break;
        }
        const std::uint64_t far = ~rising(t.depth);
        flatOf[i] = t.layer == 0;
        keyOf[i] = t.layer == 0 ? std::uint64_t(rising(t.height)) << 32 | far : far << 32 | i;
    }
    if (!keyed) {
        std::iota(order.begin(), order.end(), std::uint32_t(0));
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const ScreenTriangle &x = tris[a], &y = tris[b];
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.layer == 0 && x.height != y.height) return x.height < y.height;
            return x.depth > y.depth;
        });
        return;
    }
    // Keys in the guessed order, and those it leaves out in the list's.
    static std::vector<FlatKey> flat, flatLeft;
    static std::vector<DepthKey> rest, restLeft, spare;
    auto none = [] {
        flat.clear();
        rest.clear();
        flatLeft.clear();
        restLeft.clear();
    };
    none();
    auto put = [](std::uint32_t i, std::vector<FlatKey>& f, std::vector<DepthKey>& r) {
        if (flatOf[i])
            f.push_back({keyOf[i], i});
        else
            r.push_back(keyOf[i]);
    };
    bool guessed = guess && !guess->empty();
    if (guessed) {
        static std::vector<std::uint8_t> seen;
        seen.assign(n, 0);
        for (const std::uint32_t i : *guess)
            if (i < n && !seen[i]) {
                seen[i] = 1;
                put(i, flat, rest);
            }
        for (std::uint32_t i = 0; i < n; ++i)
            if (!seen[i]) put(i, flatLeft, restLeft);
        guessed = sortNearlySorted(flat) && sortNearlySorted(rest);
    }
    if (!guessed) {
        none();
        for (std::uint32_t i = 0; i < n; ++i) put(i, flatLeft, restLeft);
    }
    sortMadeInListOrder(flatLeft);
    sortMadeInListOrder(restLeft, spare);
    mergeInto(rest, restLeft, mergeInto(flat, flatLeft, order.data()));
}

namespace {

// What a camera's last build kept for the next.
struct Last {
    const Camera* cam = nullptr;
    // A renderer made from what it was made from in this camera's last
    // build, the camera unchanged, gives the same triangles: they are kept.
    struct Made {
        MadeFrom from;
        PrimitiveType mesh;
        size_t begin, end;  // in `tris`
        const MeshRenderer* who;
    };
    std::array<float, 17> camera{};
    std::vector<Made> made;
    std::vector<ScreenTriangle> tris;  // before the sort, renderer by renderer
    std::vector<std::uint32_t> order;   // of `tris`, to draw them in
    std::vector<std::uint32_t> madeOf;  // of each of `tris`, its place in `made`
    // Each renderer's shape in the world, by its place in MeshRenderer::all().
    std::vector<WorldShape> shapes;
};

void buildWith(const Camera& cam, std::vector<ScreenTriangle>& out, Last& last) {
    Rect shown = cam.pixelRect();
    if (shown.width <= 0.0f || shown.height <= 0.0f) {
        out.clear();
        return;
    }
    // Projected onto the whole viewport; the renderer cuts it to what is shown.
    Rect px = cam.viewPixelRect();
    float t = std::tan(cam.fieldOfView() * 0.5f * math::kDeg2Rad);
    static std::vector<ScreenTriangle> tris;  // renderer by renderer
    tris.clear();
    Builder b{cam,
              glm::conjugate(cam.transform().rotation()),
              cam.transform().position(),
              cam.nearClipPlane(),
              cam.farClipPlane(),
              1.0f / (t * cam.aspect()),
              1.0f / t,
              px,
              float(Camera::screenHeight()),
              tris};
    const std::array<float, 17> camera = {b.invRot.x, b.invRot.y, b.invRot.z, b.invRot.w, b.camPos.x, b.camPos.y,
                                          b.camPos.z, b.near, b.far, b.sx, b.sy, px.x, px.y, px.width, px.height,
                                          b.screenH, 0.0f};
    const bool cameraSame = std::memcmp(camera.data(), last.camera.data(), sizeof camera) == 0;
    static std::vector<Last::Made> made;
    made.clear();
    const std::vector<MeshRenderer*>& all = MeshRenderer::all();
    last.shapes.resize(all.size());
    for (size_t j = 0; j < all.size(); ++j) {
        const MeshRenderer* r = all[j];
        if (r->isDestroyed() || !r->isActiveAndEnabled()) continue;
        const Last::Made now{madeFrom(*r), r->mesh(), tris.size(), 0, r};
        const size_t i = made.size();
        if (cameraSame && i < last.made.size() && last.made[i].mesh == now.mesh &&
            std::memcmp(last.made[i].from.data(), now.from.data(), sizeof now.from) == 0)
            tris.insert(tris.end(), last.tris.begin() + std::ptrdiff_t(last.made[i].begin),
                        last.tris.begin() + std::ptrdiff_t(last.made[i].end));
        else
            b.renderer(*r, now.from, last.shapes[j]);
        made.push_back(now);
        made.back().end = tris.size();
    }
    // The last order of the triangles of each renderer in the same place
    // that gives as many as then, a guess at this one: a moving camera's
    // order changes little from one build to the next.
    // By place in the last `made`: how far its triangles moved in the list,
    // or, where it is not there as then, a move past any list's end.
    static std::vector<std::uint32_t> moved;
    static std::vector<std::uint32_t> guess;
    moved.assign(last.made.size(), 0x80000000u);
    for (size_t i = 0; i < std::min(made.size(), last.made.size()); ++i)
        if (made[i].who == last.made[i].who && made[i].end - made[i].begin == last.made[i].end - last.made[i].begin)
            moved[i] = std::uint32_t(made[i].begin - last.made[i].begin);
    guess.resize(last.order.size());
    for (size_t i = 0; i < last.order.size(); ++i) guess[i] = last.order[i] + moved[last.madeOf[last.order[i]]];
    last.camera = camera;
    last.made.swap(made);
    last.tris.swap(tris);
    last.madeOf.resize(last.tris.size());
    for (size_t i = 0; i < last.made.size(); ++i)
        std::fill(last.madeOf.begin() + std::ptrdiff_t(last.made[i].begin),
                  last.madeOf.begin() + std::ptrdiff_t(last.made[i].end), std::uint32_t(i));
    const std::vector<ScreenTriangle>& built = last.tris;
    // The triangles put in their drawing order (`out` resized, not cleared,
    // so that only triangles past its last size are made before they are
    // written over).
    Scene3D::drawOrder(built, last.order, &guess);
    out.resize(built.size());
    for (size_t i = 0; i < built.size(); ++i) out[i] = built[last.order[i]];
}

}  // namespace

void Scene3D::build(const Camera& cam, std::vector<ScreenTriangle>& out) {
    static std::array<Last, 4> lasts;
    static size_t nextSlot = 0;
    Last* last = nullptr;
    for (Last& l : lasts)
        if (l.cam == &cam) last = &l;
    if (!last) {
        last = &lasts[nextSlot];
        nextSlot = (nextSlot + 1) % lasts.size();
        *last = Last{};
        last->cam = &cam;
    }
    buildWith(cam, out, *last);
}

void Scene3D::buildAfresh(const Camera& cam, std::vector<ScreenTriangle>& out) {
    Last none;
    none.cam = &cam;
    buildWith(cam, out, none);
}

}  // namespace mvz
