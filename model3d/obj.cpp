// Wavefront OBJ: one group per node, faces by material, normals per vertex;
// the .mtl beside it gives each material's diffuse colour and opacity.
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "model3d/export.h"

namespace nak::model3d {

// Keeps letters, digits, hyphens and underscores and turns each run of other bytes into one
// underscore, with none added at the start and none left at the end: "Floor NE (Water)" becomes
// Floor_NE_Water. Different names can come out equal, so writeObj has to number its materials
// itself.
std::string objName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_') out += char(c);
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "unnamed" : out;
}

// Compares the path's tail with each ending. Only the path's letters are lowered, so the endings
// passed in must be lower case; "Plan.GLB" counts as .glb.
ModelFormat modelFormatOf(const std::string& path) {
    auto ends = [&](const char* ext) {
        const size_t n = std::strlen(ext);
        if (path.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ext[i]) return false;
        return true;
    };
    if (ends(".glb")) return ModelFormat::Glb;
    if (ends(".gltf")) return ModelFormat::Gltf;
    if (ends(".obj")) return ModelFormat::Obj;
    return ModelFormat::Unknown;
}

std::string writeModel(const Model& model, const std::string& path) {
    switch (modelFormatOf(path)) {
        case ModelFormat::Glb: return writeGltf(model, path, true);
        case ModelFormat::Gltf: return writeGltf(model, path, false);
        case ModelFormat::Obj: return writeObj(model, path);
        default: return "the file must end in .glb, .gltf or .obj";
    }
}

// Both files are written under .part names and then renamed, so earlier files at the target paths
// stay as they were while the writing goes on. Returns an empty string on success and a message
// otherwise.
std::string writeObj(const Model& model, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path obj(path);
    const fs::path mtl = fs::path(obj).replace_extension(".mtl");
    const std::string tmpObj = path + ".part", tmpMtl = mtl.string() + ".part";
    // Material names in OBJ are single words; two materials never share one.
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const Material& m : model.materials) {
        std::string n = objName(m.name), base = n;
        // Two materials that both reduce to Floor become Floor and Floor_2. The names list runs
        // parallel to model.materials, so a primitive's material number finds its name directly.
        for (int k = 2; taken.count(n); ++k) n = base + "_" + std::to_string(k);
        taken.insert(n);
        names.push_back(n);
    }
    {
        std::ofstream out(tmpMtl, std::ios::binary);
        out << "# Vediza Nakshara\n";
        char line[160];
        for (size_t i = 0; i < model.materials.size(); ++i) {
            const auto& c = model.materials[i].rgba;
            std::snprintf(line, sizeof line, "\nnewmtl %s\nKd %.4f %.4f %.4f\nKa 0 0 0\nKs 0 0 0\nd %.3f\nillum 1\n",
                          names[i].c_str(), c[0], c[1], c[2], c[3]);
            out << line;
        }
        if (!out.good()) return "cannot write " + mtl.string();
    }
    {
        std::ofstream out(tmpObj, std::ios::binary);
        out << "# Vediza Nakshara — metres, Y up, origin at the plot's North-West corner\n";
        // Only the file name goes in, so the pair can be moved together to another folder.
        out << "mtllib " << mtl.filename().string() << "\n";
        // OBJ numbers vertices from 1 through the whole file, without restarting at a group. After
        // a first primitive of 4 positions base is 5, so index 0 of the next one is written as 5.
        size_t base = 1;
        char line[128];
        for (const Node& n : model.nodes) {
            bool any = false;
            // A node without triangles gets no group of its own, yet its name still appears in its
            // children's names.
            for (const Primitive& p : n.prims) any = any || !p.idx.empty();
            if (!any) continue;
            std::string full = n.name;
            // Climbs to the root, putting each parent's name in front. The parent links must end
            // at -1, since a cycle would never finish.
            for (int q = n.parent; q >= 0; q = model.nodes[size_t(q)].parent) full = model.nodes[size_t(q)].name + " " + full;
            out << "\no " << objName(full) << "\n";
            for (const Primitive& p : n.prims) {
                for (const Vec3& v : p.pos) {
                    std::snprintf(line, sizeof line, "v %.4f %.4f %.4f\n", v.x, v.y, v.z);
                    out << line;
                }
                for (const Vec3& v : p.nrm) {
                    std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", v.x, v.y, v.z);
                    out << line;
                }
                out << "usemtl " << names[size_t(p.material)] << "\n";
                for (size_t i = 0; i + 2 < p.idx.size(); i += 3) {
                    const size_t a = base + p.idx[i], b = base + p.idx[i + 1], c = base + p.idx[i + 2];
                    // One number serves both position and normal, so each primitive needs exactly
                    // as many normals as positions.
                    std::snprintf(line, sizeof line, "f %zu//%zu %zu//%zu %zu//%zu\n", a, a, b, b, c, c);
                    out << line;
                }
                base += p.pos.size();
            }
        }
        if (!out.good()) {
            std::error_code ec;
            fs::remove(tmpMtl, ec);
            return "cannot write " + path;
        }
    }
    std::error_code ec;
    fs::rename(tmpMtl, mtl, ec);
    // The material file goes first, so a newly placed .obj finds its .mtl already there.
    if (!ec) fs::rename(tmpObj, obj, ec);
    if (ec) {
        fs::remove(tmpObj, ec);
        fs::remove(tmpMtl, ec);
        return "cannot write " + path;
    }
    return {};
}

}  // namespace nak::model3d
