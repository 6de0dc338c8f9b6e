/*
 * Turns a glTF 2.0 model on disk into one triangle mesh and keeps the outcome per path for the
 * whole run. tinygltf parses the file through the callbacks here, which hold its reads to the
 * model's folder. An importer then walks the nodes, bakes each node's world matrix into the
 * vertices and appends them to a single vertex and index list. Accessor data goes through a bounds
 * check before it is copied out. Failure travels up as false, with the reason in one string that
 * the importer and its reader share.
 */
#include "engine/geometry/GltfMesh.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

namespace rr {
namespace {

namespace fs = std::filesystem;

// A model file, or any buffer it names, larger than this is refused: a phone has no room for it.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

// The loader's file reads, kept inside the model's own folder: a buffer named "../../x" in a
// downloaded model must not read the player's other files.
struct Folder {
    // Already canonical when set, since Inside compares it part by part with a canonical path.
    fs::path root;
};

// Resolves links and ".." first, then asks whether the root's parts are the first parts of the
// file's path. Comparing whole parts, not characters, keeps "/models/car2/a.bin" out of
// "/models/car".
bool Inside(const fs::path& root, const std::string& file) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::path(file), ec);
    if (ec) return false;
    auto r = root.begin(), p = real.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == real.end() || *p != *r) return false;
    return true;
}

// Read callback for tinygltf; `user` is the Folder given to SetFsCallbacks. Reasons are appended
// to `err` with a newline each, and ImportGltf trims the last one.
bool ReadInside(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto& folder = *static_cast<const Folder*>(user);
    if (!Inside(folder.root, file)) {
        if (err) *err += "\"" + file + "\" lies outside the model's folder\n";
        return false;
    }
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    // The size is tested before the buffer is resized, so an oversized file costs no memory. A
    // file of exactly kMaxFileBytes still passes.
    if (ec || size > kMaxFileBytes) {
        if (err) *err += ec ? "cannot read \"" + file + "\"\n" : "\"" + file + "\" is too large\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out->resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(out->data()), std::streamsize(size))) {
        if (err) *err += "cannot read \"" + file + "\"\n";
        return false;
    }
    return true;
}

// Says whether the file is there; reading it is where a file outside the folder is refused, with
// a reason the loader passes on.
bool Exists(const std::string& file, void*) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Stands in for the loader's path expansion: "~" or a variable in a file name stays plain text.
std::string AsWritten(const std::string& path, void*) { return path; }

bool NoWrites(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a model is never written\n";
    return false;
}

// Meshes only: pictures are not decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// One accessor's elements as floats or indices, with every byte it reads checked to lie inside
// its buffer first.
class Reader {
public:
    Reader(const tinygltf::Model& m, std::string& error) : m_(m), error_(error) {}

    // Replaces `out` with count * components floats, tightly packed whatever the stride in the
    // file. Integer attributes, normalized ones included, are refused, not converted.
    bool Floats(int accessor, int components, std::vector<float>& out) {
        const tinygltf::Accessor* a = Check(accessor, components);
        if (!a) return false;
        if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return Fail("an attribute that is not in floats");
        out.resize(a->count * size_t(components));
        for (size_t i = 0; i < a->count; ++i)
            std::memcpy(&out[i * components], At(*a, i), sizeof(float) * size_t(components));
        return true;
    }
    // Widens 8, 16 and 32 bit indices to 32 bits. The values are not compared with a vertex count
    // here; Primitive does that.
    bool Indices(int accessor, std::vector<uint32_t>& out) {
        const tinygltf::Accessor* a = Check(accessor, 1);
        if (!a) return false;
        out.resize(a->count);
        for (size_t i = 0; i < a->count; ++i) {
            const unsigned char* p = At(*a, i);
            switch (a->componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t v;
                    // Copied by bytes because the address in the buffer need not be aligned for
                    // the type.
                    std::memcpy(&v, p, 2);
                    out[i] = v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
                default: return Fail("indices that are not unsigned integers");
            }
        }
        return true;
    }
    size_t Count(int accessor) const {
        return accessor >= 0 && size_t(accessor) < m_.accessors.size() ? m_.accessors[accessor].count : 0;
    }

private:
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    // Follows accessor to view to buffer, testing each index before it is used, and returns null
    // with the reason set when a link fails. At repeats none of these tests, so an accessor has to
    // pass here first.
    const tinygltf::Accessor* Check(int index, int components) {
        if (index < 0 || size_t(index) >= m_.accessors.size()) return Fail("an accessor that is not there"), nullptr;
        const tinygltf::Accessor& a = m_.accessors[index];
        if (tinygltf::GetNumComponentsInType(uint32_t(a.type)) != components)
            return Fail("an accessor of the wrong type"), nullptr;
        // Sparse accessors keep replacement values apart from the view, which At does not look up.
        if (a.sparse.isSparse) return Fail("a sparse accessor"), nullptr;
        if (a.bufferView < 0 || size_t(a.bufferView) >= m_.bufferViews.size())
            return Fail("an accessor without its buffer view"), nullptr;
        const tinygltf::BufferView& view = m_.bufferViews[a.bufferView];
        if (view.buffer < 0 || size_t(view.buffer) >= m_.buffers.size()) return Fail("a buffer that is not there"), nullptr;
        const int elementSize = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) * components;
        if (elementSize <= 0) return Fail("an accessor of an unknown component type"), nullptr;
        // A stride of 0 means the elements lie back to back.
        const size_t stride = view.byteStride ? view.byteStride : size_t(elementSize);
        const size_t start = view.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a full stride: 10 vec3 floats at stride
        // 32 end at 32 * 9 + 12 = 300, not 320. An empty accessor needs none.
        const size_t last = a.count == 0 ? 0 : stride * (a.count - 1) + size_t(elementSize);
        // Two limits: the elements must end within their view, and within the bytes the buffer
        // really holds.
        if (a.byteOffset + last > view.byteLength || start + last > m_.buffers[view.buffer].data.size())
            return Fail("an accessor that runs past the end of its buffer"), nullptr;
        return &a;
    }
    // Address of element `i`, which must be below the accessor's count. With an accessor offset of
    // 12 and a stride of 32, element 2 starts 76 bytes into the view.
    const unsigned char* At(const tinygltf::Accessor& a, size_t i) const {
        const tinygltf::BufferView& view = m_.bufferViews[a.bufferView];
        const size_t size = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) *
                                   tinygltf::GetNumComponentsInType(uint32_t(a.type)));
        const size_t stride = view.byteStride ? view.byteStride : size;
        return m_.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset + stride * i;
    }

    const tinygltf::Model& m_;
    std::string& error_;
};

// A full 16-value matrix wins over separate translation, rotation and scale; a part that is absent
// leaves the identity.
glm::mat4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(n.matrix[i]);  // column-major, as glTF
        return m;
    }
    // Multiplied in the order T * R * S, so a point is scaled first and moved last: scale 2 with
    // translation (1, 0, 0) takes (1, 0, 0) to (3, 0, 0).
    glm::mat4 m(1);
    if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

class Importer {
public:
    Importer(const tinygltf::Model& m, MeshData& out, std::string& error) : m_(m), out_(out), error_(error), read_(m, error) {}

    // Walks a node and its children; false stops the import with `error_` set.
    bool Node(int index, const glm::mat4& parent, int depth) {
        // The depth limit also ends a walk through nodes that name each other as children, which
        // would otherwise recurse without end.
        if (index < 0 || size_t(index) >= m_.nodes.size() || depth > 64) return Fail("a node that is not there");
        const tinygltf::Node& n = m_.nodes[index];
        const glm::mat4 world = parent * LocalMatrix(n);
        if (n.mesh >= 0) {
            if (size_t(n.mesh) >= m_.meshes.size()) return Fail("a node with a mesh that is not there");
            for (const tinygltf::Primitive& p : m_.meshes[n.mesh].primitives)
                if (!Primitive(p, world)) return false;
        }
        for (int child : n.children)
            if (!Node(child, world, depth + 1)) return false;
        return true;
    }

private:
    // Keeps the first reason, so a more exact one already set is not overwritten.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    // Appends one primitive in world space. Only plain triangle lists add anything; other modes
    // count as success and are left out. All attributes and indices are checked before the first
    // vertex is written.
    bool Primitive(const tinygltf::Primitive& p, const glm::mat4& world) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return true;  // points and lines: nothing to fill
        const auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) return Fail("a primitive without positions");
        std::vector<float> positions, normals, uvs;
        if (!read_.Floats(pos->second, 3, positions)) return false;
        const size_t count = positions.size() / 3;
        if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
            if (!read_.Floats(n->second, 3, normals)) return false;
            if (normals.size() != positions.size()) return Fail("normals that do not match the positions");
        }
        if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
            if (!read_.Floats(t->second, 2, uvs)) return false;
            if (uvs.size() / 2 != count) return Fail("texture coordinates that do not match the positions");
        }
        std::vector<uint32_t> indices;
        // Without indices the vertices are taken in file order, so the code below handles both
        // forms alike.
        if (p.indices >= 0) {
            if (!read_.Indices(p.indices, indices)) return false;
        } else {
            for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
        }
        if (indices.size() % 3 != 0) return Fail("a triangle list whose length is not a multiple of three");
        // The vertex lambda below indexes the arrays unchecked and relies on this loop.
        for (uint32_t i : indices)
            if (i >= count) return Fail("an index past the last vertex");

        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0;  // a mirror turns the winding over
        auto vertex = [&](uint32_t i) {
            MeshVertex v;
            v.position = glm::vec3(world * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1));
            // The up vector is a placeholder: without normals in the file, the face normal
            // replaces it below.
            v.normal = normals.empty() ? glm::vec3(0, 1, 0)
                                       : glm::normalize(normalMatrix * glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
            v.uv = uvs.empty() ? glm::vec2(0) : glm::vec2(uvs[i * 2], uvs[i * 2 + 1]);
            return v;
        };
        auto& vs = out_.vertices;
        auto& is = out_.indices;
        if (!normals.empty()) {
            // Indices count from the primitive's own first vertex, so they are shifted by what the
            // mesh already holds: after a primitive of 4 vertices, index 2 becomes 6.
            const auto base = uint32_t(vs.size());
            for (uint32_t i = 0; i < count; ++i) vs.push_back(vertex(i));
            for (size_t k = 0; k < indices.size(); k += 3) {
                const uint32_t a = base + indices[k], b = base + indices[k + 1], c = base + indices[k + 2];
                if (mirrored) is.insert(is.end(), {a, c, b});
                else is.insert(is.end(), {a, b, c});
            }
            return true;
        }
        // No normals in the file: each triangle gets its own corners and its face normal.
        for (size_t k = 0; k < indices.size(); k += 3) {
            MeshVertex a = vertex(indices[k]), b = vertex(indices[k + 1]), c = vertex(indices[k + 2]);
            // Swapped before the cross product, so the normal agrees with the corrected winding.
            // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) face +Z; mirrored in x they would give -Z,
            // and the swap restores +Z.
            if (mirrored) std::swap(b, c);
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction to normalize, so it is dropped.
            if (glm::length(n) < 1e-12f) continue;
            a.normal = b.normal = c.normal = glm::normalize(n);
            const auto base = uint32_t(vs.size());
            vs.insert(vs.end(), {a, b, c});
            is.insert(is.end(), {base, base + 1, base + 2});
        }
        return true;
    }

    const tinygltf::Model& m_;
    // Belongs to the caller and is filled as the walk goes, so after a failure it may hold part of
    // a model.
    MeshData& out_;
    std::string& error_;
    Reader read_;
};

}  // namespace

// The match is case-sensitive: "CAR.GLB" is not taken.
bool IsGltfName(std::string_view name) {
    return name.size() > 5 && (name.ends_with(".gltf") || name.ends_with(".glb"));
}

// On success `error` is empty and the mesh has at least one triangle; on failure the mesh is empty
// and `error` starts with the path.
GltfImport ImportGltf(const std::string& path) {
    GltfImport result;
    auto fail = [&](std::string why) {
        // Drops whatever the importer had appended before it failed.
        result.mesh = {};
        result.error = path + ": " + why;
        return result;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail("no such file");
    // A bare file name has an empty parent path, which stands for the current folder.
    Folder folder{fs::weakly_canonical(fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path(), ec)};
    if (ec) return fail("its folder cannot be read");
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    // The loader hands `&folder` back to each callback, so `folder` must outlive the load calls.
    loader.SetFsCallbacks({Exists, AsWritten, ReadInside, NoWrites, &folder});
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = path.ends_with(".glb");
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                           : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return fail(err.empty() ? "not a glTF 2.0 file" : err);
    }
    std::string error;
    Importer importer(model, result.mesh, error);
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // A missing or out-of-range default scene falls back to the first one.
        const size_t s = model.defaultScene >= 0 && size_t(model.defaultScene) < model.scenes.size() ? size_t(model.defaultScene) : 0;
        roots = model.scenes[s].nodes;
    } else {
        for (size_t n = 0; n < model.nodes.size(); ++n) roots.push_back(int(n));  // no scene: every node as it stands
    }
    for (int n : roots)
        if (!importer.Node(n, glm::mat4(1), 0)) return fail("it has " + error);
    // Reached by a file that parses well but holds only points, lines or triangles without area.
    if (result.mesh.indices.empty()) return fail("it has no triangles");
    FitBounds(result.mesh);
    return result;
}

// Returns the mesh for `path`, or null with the reason in `why` if that is given; `why` is
// untouched on success. The map owns the mesh, so callers keep the pointer without freeing it. The
// key is the path as spelled: two spellings of one file load twice.
const MeshData* SharedGltfMesh(const std::string& path, std::string* why) {
    struct Entry {
        std::unique_ptr<MeshData> mesh;
        std::string error;
    };
    // Kept for the whole run, never freed, as the unit meshes are (see SharedUnitMesh).
    static auto* cache = new std::map<std::string, Entry>();
    // One lookup both finds and inserts. A failed import stays in the map too, so later calls
    // repeat its error without reading the disk again.
    auto [it, fresh] = cache->try_emplace(path);
    if (fresh) {
        GltfImport imported = ImportGltf(path);
        if (imported.error.empty()) {
            it->second.mesh = std::make_unique<MeshData>(std::move(imported.mesh));
            // The id is given once, when the mesh enters the cache, so every caller of this path
            // sees the same one.
            it->second.mesh->id = NewSharedMeshId();
        } else {
            it->second.error = imported.error;
        }
    }
    if (!it->second.mesh && why) *why = it->second.error;
    return it->second.mesh.get();
}

}  // namespace rr
