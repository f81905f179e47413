// glTF through tinygltf: one buffer, three accessors per primitive
// (positions with their bounds, normals, indices).
#include <cstring>
#include <filesystem>
#include <map>

#include <tiny_gltf.h>

#include "model3d/export.h"

namespace nak::model3d {

namespace {

// Appends the data to the single shared buffer and returns the new view's index. No padding is
// written, so offsets stay aligned only while every element is 4 bytes wide. For 4 vertices and 6
// indices the views start at 0, 48 and 96.
template <class T>
int addView(tinygltf::Model& g, const std::vector<T>& data, int target) {
    auto& buf = g.buffers[0].data;
    const size_t offset = buf.size();
    const size_t bytes = data.size() * sizeof(T);
    buf.resize(offset + bytes);
    std::memcpy(buf.data() + offset, data.data(), bytes);
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = offset;
    v.byteLength = bytes;
    v.target = target;
    g.bufferViews.push_back(v);
    return int(g.bufferViews.size()) - 1;
}

// `count` is in whole elements, not in numbers: 12 floats read as VEC3 are 4.
int addAccessor(tinygltf::Model& g, int view, int component, int type, size_t count) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = component;
    a.type = type;
    a.count = count;
    g.accessors.push_back(a);
    return int(g.accessors.size()) - 1;
}

}  // namespace

// Builds the whole document in memory before touching the disk, so an exception from a bad
// material index leaves the target as it was.
std::string writeGltf(const Model& model, const std::string& path, bool binary) {
    tinygltf::Model g;
    g.asset.version = "2.0";
    g.asset.generator = "Vediza Nakshara";
    g.buffers.emplace_back();
    // Only the materials that some primitive uses.
    std::map<int, int> matIndex;
    for (const Node& n : model.nodes)
        for (const Primitive& p : n.prims)
            if (!p.idx.empty() && !matIndex.count(p.material)) {
                const Material& m = model.materials.at(size_t(p.material));
                tinygltf::Material gm;
                gm.name = m.name;
                gm.pbrMetallicRoughness.baseColorFactor = {m.rgba[0], m.rgba[1], m.rgba[2], m.rgba[3]};
                gm.pbrMetallicRoughness.metallicFactor = 0.0;
                gm.pbrMetallicRoughness.roughnessFactor = 0.9;
                // The default mode ignores alpha, so without this the glass would be drawn solid.
                if (m.rgba[3] < 1.f) gm.alphaMode = "BLEND";
                g.materials.push_back(gm);
                // Materials are renumbered in order of first use: if only 5 and 2 are used, in
                // that order, they become 0 and 1.
                matIndex[p.material] = int(g.materials.size()) - 1;
            }
    // All nodes exist before any is linked, so indices equal the model's and a child may come
    // before its parent.
    g.nodes.resize(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const Node& n = model.nodes[i];
        tinygltf::Node& gn = g.nodes[i];
        gn.name = n.name;
        if (n.parent >= 0) g.nodes[size_t(n.parent)].children.push_back(int(i));
        tinygltf::Mesh mesh;
        mesh.name = n.name;
        for (const Primitive& p : n.prims) {
            // The same test as in the material loop, which is why matIndex.at below finds every
            // material it is asked for.
            if (p.idx.empty()) continue;
            tinygltf::Primitive gp;
            std::vector<float> pos, nrm;
            pos.reserve(p.pos.size() * 3);
            nrm.reserve(p.nrm.size() * 3);
            Bounds b;
            for (const Vec3& v : p.pos) {
                pos.insert(pos.end(), {v.x, v.y, v.z});
                b.add(v);
            }
            for (const Vec3& v : p.nrm) nrm.insert(nrm.end(), {v.x, v.y, v.z});
            const int pa = addAccessor(g, addView(g, pos, TINYGLTF_TARGET_ARRAY_BUFFER), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                       TINYGLTF_TYPE_VEC3, p.pos.size());
            // glTF requires the bounds on positions. The accessor is reached by index because
            // adding another one may move the list.
            g.accessors[size_t(pa)].minValues = {b.lo.x, b.lo.y, b.lo.z};
            g.accessors[size_t(pa)].maxValues = {b.hi.x, b.hi.y, b.hi.z};
            const int na = addAccessor(g, addView(g, nrm, TINYGLTF_TARGET_ARRAY_BUFFER), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                       TINYGLTF_TYPE_VEC3, p.nrm.size());
            const int ia = addAccessor(g, addView(g, p.idx, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, p.idx.size());
            gp.attributes["POSITION"] = pa;
            gp.attributes["NORMAL"] = na;
            gp.indices = ia;
            gp.material = matIndex.at(p.material);
            gp.mode = TINYGLTF_MODE_TRIANGLES;
            mesh.primitives.push_back(gp);
        }
        // A node without triangles gets no mesh and serves only to group its children.
        if (!mesh.primitives.empty()) {
            g.meshes.push_back(mesh);
            gn.mesh = int(g.meshes.size()) - 1;
        }
    }
    tinygltf::Scene scene;
    scene.name = "Plan";
    // Only nodes without a parent are listed; the others are reached through their parents.
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].parent < 0) scene.nodes.push_back(int(i));
    g.scenes.push_back(scene);
    g.defaultScene = 0;
    // glTF does not allow a buffer of length 0, so a model without triangles has none.
    if (g.buffers[0].data.empty()) g.buffers.clear();

    // Written beside the target and moved over it, so a failed write never
    // leaves a broken file in its place.
    const std::string tmp = path + ".part";
    tinygltf::TinyGLTF writer;
    // The last two flags select indented text or the binary container. The format therefore
    // follows `binary`, not the ".part" ending.
    if (!writer.WriteGltfSceneToFile(&g, tmp, true, true, !binary, binary)) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return "cannot write " + path;
    }
    std::error_code ec;
    // Source and target share a folder, so this is a plain rename that replaces an older file.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return "cannot write " + path;
    }
    return {};
}

}  // namespace nak::model3d
