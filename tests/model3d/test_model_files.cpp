// The model's files: binary glTF checked by the Khronos validator and read
// back with tinygltf (nodes, bounds against the plot), glTF with its buffer
// inside, OBJ with its MTL read back line by line, and `nakshara model`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <tiny_gltf.h>

#include "model3d/export.h"
#include "model_support.h"
#include "support.h"

using namespace nak;
using namespace nak::model3d;
using namespace nak::testing_support;
namespace fs = std::filesystem;

namespace {

// The folder is made on the first call and kept in a static, so all tests in one run share it and
// each must pick file names no other test uses. mkdtemp writes the final name over the X's, which
// is why the template is a local array and not a string literal.
fs::path tempDir() {
    static const fs::path d = [] {
        char tmpl[] = "/tmp/nakshara_model_XXXXXX";
        return fs::path(mkdtemp(tmpl));
    }();
    return d;
}

// Runs the command through the shell and collects its standard output in blocks until end of file.
// The exit status is dropped and a failed popen gives an empty string, so callers must judge by
// the text; they add 2>&1 when they want the error output too.
std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The validator's folder; installed by scripts/deps.sh, else fetched here once.
// Empty when npm cannot reach the registry.
std::string validatorModule() {
    // The static keeps the answer for the whole run, an empty one included, so a machine without
    // the registry waits for npm once and not once per test.
    static const std::string found = [] {
        const fs::path mod = fs::path(NAKSHARA_SOURCE_DIR) / ".tools/npm/node_modules/gltf-validator";
        if (fs::exists(mod / "package.json")) return mod.string();
        if (std::system("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1") != 0) return std::string();
        const std::string prefix = (fs::path(NAKSHARA_SOURCE_DIR) / ".tools/npm").string();
        // The install's exit status is not used: the look for package.json below decides. The
        // timeout bounds the wait to 180 seconds.
        std::system(("timeout 180 npm install --silent --no-audit --no-fund --prefix " + shellQuote(prefix) +
                     " gltf-validator@2.0.0-dev.3.10 >/dev/null 2>&1")
                        .c_str());
        return fs::exists(mod / "package.json") ? mod.string() : std::string();
    }();
    return found;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper and the test would run on.
#define NEED_VALIDATOR()                                                                                   \
    if (validatorModule().empty()) {                                                                       \
        GTEST_SKIP() << "the Khronos glTF validator is not installed and npm could not fetch it from the " \
                        "registry (bash scripts/deps.sh installs it into .tools/npm)";                     \
    }

Dyn validate(const fs::path& file) {
    const std::string script = std::string(NAKSHARA_SOURCE_DIR) + "/tests/model3d/validate_gltf.js";
    const std::string out = run("node " + shellQuote(script) + " " + shellQuote(validatorModule()) + " " +
                                shellQuote(file.string()) + " 2>&1");
    // With exceptions off, output that is not JSON, such as an error from node mixed in by 2>&1,
    // gives a value that is not an object. Callers must assert is_object() before they index the
    // report.
    return Dyn::parse(out, nullptr, false);
}

struct Case {
    const char* what;
    Dyn saved;
    // The extent the model must have along x and z, in feet. The tests multiply by 0.3048 before
    // comparing, so 40 by 60 becomes 12.192 by 18.288.
    double wFt, dFt;
};

// Returns the same vector each time, which lets the tests number their files by a case's address
// within it. The eight-corner plot gives no length or breadth: its 50 by 60 is the spread of its
// points, 0 to 50 one way and 0 to 60 the other.
const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"default home", Dyn::object(), 40, 60},
        {"four floors over a basement, tilted 23°",
         {{"length", 45.0}, {"breadth", 70.0}, {"facing", "NE"}, {"floors", 4}, {"bedrooms", 5}, {"basement", true}, {"tilt", 23}},
         45, 70},
        {"stilt parking with a setback", {{"length", 30.0}, {"breadth", 40.0}, {"setback", 5.0}, {"stilt", true}}, 30, 40},
        {"eight-corner plot", {{"points", {{10, 0}, {40, 0}, {50, 12}, {50, 45}, {40, 60}, {8, 60}, {0, 48}, {0, 10}}}}, 50, 60},
        {"shop with the home above", {{"length", 30.0}, {"breadth", 60.0}, {"facing", "N"}, {"biz", "retail"}, {"floors", 3}, {"homeAbove", 1}}, 30, 60},
        {"bungalow in its grounds", {{"biz", "bungalow"}, {"length", 100.0}, {"breadth", 100.0}}, 100, 100},
        {"apartment building", {{"biz", "apartment"}, {"length", 60.0}, {"breadth", 60.0}}, 60, 60},
        {"gated society", {{"biz", "society"}, {"length", 600.0}, {"breadth", 600.0}, {"villas", 8}}, 600, 600},
    };
    return c;
}

// The world bounds of every POSITION accessor (the nodes carry no transforms).
Bounds positionBounds(const tinygltf::Model& g) {
    Bounds b;
    for (const auto& mesh : g.meshes)
        for (const auto& p : mesh.primitives) {
            // Reads the bounds the accessor declares, not the vertices themselves; glTF requires
            // min and max on POSITION accessors, so the three components are indexed directly. A
            // primitive without POSITION makes at() throw.
            const auto& a = g.accessors[size_t(p.attributes.at("POSITION"))];
            // Two opposite corners are enough to grow the box over the whole primitive.
            b.add(Vec3{float(a.minValues[0]), float(a.minValues[1]), float(a.minValues[2])});
            b.add(Vec3{float(a.maxValues[0]), float(a.maxValues[1]), float(a.maxValues[2])});
        }
    return b;
}

}  // namespace

TEST(ModelFiles, EveryBinaryGltfPassesTheValidatorAndReadsBackWithItsNodesAndThePlotsBounds) {
    NEED_VALIDATOR();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const Model m = modelFor(c.saved);
        // Stops here on an empty model, which would make the checks on the written file
        // meaningless.
        ASSERT_GT(m.triangleCount(), 0u);
        // The case's index in the vector names the file, so the third case writes m2.glb. This
        // needs c to be a reference into cases(); a copy would have an unrelated address.
        const fs::path file = tempDir() / (std::string("m") + std::to_string(&c - cases().data()) + ".glb");
        // writeModel returns an empty string on success and a message otherwise.
        ASSERT_EQ(writeModel(m, file.string()), "");
        const Dyn report = validate(file);
        ASSERT_TRUE(report.is_object()) << writeJson(report);
        EXPECT_EQ(report["errors"], 0) << writeJson(report["messages"]);
        EXPECT_EQ(report["warnings"], 0) << writeJson(report["messages"]);

        tinygltf::TinyGLTF loader;
        tinygltf::Model g;
        std::string err, warn;
        ASSERT_TRUE(loader.LoadBinaryFromFile(&g, &err, &warn, file.string())) << err;
        EXPECT_EQ(g.nodes.size(), m.nodes.size());
        // One node per floor of the building (or of each building), under it.
        for (const Level& l : m.levels) {
            // A substring is enough, so a node's name may hold more than the level's own name.
            bool named = false;
            for (const auto& n : g.nodes) named = named || n.name.find(l.name) != std::string::npos;
            EXPECT_TRUE(named) << l.name;
        }
        const Bounds b = positionBounds(g);
        // The plot must start at the origin and span its full size, to within 2 mm. The lower y
        // bound is left unchecked because a basement reaches below zero.
        EXPECT_NEAR(b.lo.x, 0, 2e-3);
        EXPECT_NEAR(b.lo.z, 0, 2e-3);
        EXPECT_NEAR(b.hi.x, c.wFt * 0.3048, 2e-3);
        EXPECT_NEAR(b.hi.z, c.dFt * 0.3048, 2e-3);
        EXPECT_GT(b.hi.y, 3.0f);  // at least one storey stands above the ground
        EXPECT_EQ(g.asset.version, "2.0");
    }
}

TEST(ModelFiles, TextGltfCarriesItsBufferInsideAndPassesTheValidator) {
    NEED_VALIDATOR();
    const Model m = modelFor(Dyn::object());
    const fs::path file = tempDir() / "house.gltf";
    ASSERT_EQ(writeModel(m, file.string()), "");
    const Dyn report = validate(file);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["errors"], 0) << writeJson(report["messages"]);
    std::ifstream in(file);
    const Dyn json = Dyn::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object());
    // rfind with start 0 can match only at the very beginning, so a result of 0 means "starts
    // with" and anything else gives npos.
    EXPECT_EQ(json["buffers"][0]["uri"].get<std::string>().rfind("data:application/octet-stream;base64,", 0), 0u);
    // A set makes the check independent of the order in which materials are written.
    std::set<std::string> materials;
    for (const Dyn& mat : json["materials"]) materials.insert(mat["name"].get<std::string>());
    for (const char* name : {"Exterior wall", "Interior wall", "Glass", "Slab", "Parapet", "Floor SE (Fire)", "Floor NE (Water)",
                             "Furniture bed", "Stairs"})
        EXPECT_TRUE(materials.count(name)) << name;
    // glTF treats a material as OPAQUE unless told otherwise, which would ignore the glass's
    // alpha. The loop passes silently if there is no Glass, but the name check above has already
    // covered that.
    for (const Dyn& mat : json["materials"])
        if (mat["name"] == "Glass") {
            EXPECT_EQ(mat["alphaMode"], "BLEND");
        }
}

TEST(ModelFiles, ObjReadsBackWithItsMaterialsFacesAndThePlotsBounds) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const Model m = modelFor(c.saved);
        const fs::path file = tempDir() / (std::string("o") + std::to_string(&c - cases().data()) + ".obj");
        ASSERT_EQ(writeModel(m, file.string()), "");
        std::ifstream mtl(fs::path(file).replace_extension(".mtl"));
        ASSERT_TRUE(mtl.good());
        std::map<std::string, std::string> kd;
        std::string line, current;
        while (std::getline(mtl, line)) {
            // The lengths cut off match the prefixes: seven characters for "newmtl " and three for
            // "Kd ". The colour stays as text, filed under the latest material name.
            if (line.rfind("newmtl ", 0) == 0) current = line.substr(7);
            else if (line.rfind("Kd ", 0) == 0) kd[current] = line.substr(3);
        }
        std::ifstream obj(file);
        // These are running totals, so while a face is read v and vn say how many positions and
        // normals came before it.
        size_t v = 0, vn = 0, faces = 0, objects = 0;
        std::string mtllib;
        Bounds b;
        // Faults in faces are gathered into one flag, so a broken file does not report thousands
        // of separate failures.
        bool ok = true;
        while (std::getline(obj, line)) {
            std::istringstream s(line);
            std::string tag;
            s >> tag;
            if (tag == "v") {
                Vec3 p;
                s >> p.x >> p.y >> p.z;
                b.add(p);
                ++v;
            } else if (tag == "vn") ++vn;
            else if (tag == "o") ++objects;
            else if (tag == "mtllib") s >> mtllib;
            else if (tag == "usemtl") {
                std::string name;
                // Reads up to the first space, so a material name of several words would be cut
                // short and not be found in kd.
                s >> name;
                if (!kd.count(name)) ok = false, ADD_FAILURE() << "usemtl " << name << " is not in the .mtl";
            } else if (tag == "f") {
                ++faces;
                std::string corner;
                int n = 0;
                while (s >> corner) {
                    ++n;
                    // A corner's position index stands before the first slash and its normal index
                    // after the last one: "12//5" gives a = 12 and k = 5.
                    const size_t a = std::stoul(corner.substr(0, corner.find('/')));
                    const size_t k = std::stoul(corner.substr(corner.rfind('/') + 1));
                    // OBJ counts from 1, and an index must point at a line already read. A
                    // relative index such as -1 wraps to a huge number in stoul and is refused as
                    // well.
                    if (a < 1 || a > v || k < 1 || k > vn) ok = false;
                }
                // Faces must be triangles, or the face count could not be compared with
                // triangleCount() below.
                if (n != 3) ok = false;
            }
        }
        EXPECT_TRUE(ok);
        // The .obj must name its material file without a folder, as in o0.mtl, so that the pair
        // can be moved together.
        EXPECT_EQ(mtllib, fs::path(file).replace_extension(".mtl").filename().string());
        EXPECT_EQ(faces, m.triangleCount());
        EXPECT_GT(objects, 1u);
        EXPECT_NEAR(b.lo.x, 0, 2e-3);
        EXPECT_NEAR(b.hi.x, c.wFt * 0.3048, 2e-3);
        EXPECT_NEAR(b.hi.z, c.dFt * 0.3048, 2e-3);
        // Each channel is divided by 255 and written to four places: 232, 213 and 181 give 0.9098,
        // 0.8353 and 0.7098. A missing material yields an empty string here and fails.
        EXPECT_EQ(kd["Exterior_wall"], "0.9098 0.8353 0.7098");  // #e8d5b5
    }
}

TEST(ModelFiles, ObjNamesAreSingleWordsAndNeverCollide) {
    // Hides the file's other Case within this test.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Floor SE (Fire)", "Floor_SE_Fire"}, {"Exterior wall", "Exterior_wall"}, {"Tower A · Floor 1 (Upper)", "Tower_A_Floor_1_Upper"},
                 {"", "unnamed"}, {"((", "unnamed"}};
    for (const Case& c : cases) EXPECT_EQ(objName(c.in), c.out) << c.in;
    Model m;
    // Both names reduce to "Floor_a", so the writer has to tell them apart itself.
    m.materials = {{"Floor (a)", {1, 0, 0, 1}}, {"Floor a", {0, 1, 0, 1}}};
    m.nodes.push_back(Node{"n", -1, kAlwaysShown, {}});
    const fs::path file = tempDir() / "names.obj";
    ASSERT_EQ(writeObj(m, file.string()), "");
    std::ifstream mtl(fs::path(file).replace_extension(".mtl"));
    std::set<std::string> names;
    std::string line;
    while (std::getline(mtl, line))
        if (line.rfind("newmtl ", 0) == 0) {
            // insert reports false in second when the name is already there, which is how a
            // collision shows.
            EXPECT_TRUE(names.insert(line.substr(7)).second) << line;
        }
    // Catches a dropped material, which the uniqueness check alone would let through.
    EXPECT_EQ(names.size(), 2u);
}

TEST(ModelFiles, TheModelCommandWritesEveryFormatAndRefusesBadArguments) {
    struct Run {
        std::string args;
        int status;
        // Relative to tempDir(), and null for runs that must fail. The .obj run looks for cmd.mtl,
        // the second file that format writes.
        const char* file;  // written when the status is 0
    } runs[] = {
        {"model --out " + (tempDir() / "cmd.glb").string(), 0, "cmd.glb"},
        {"model --out " + (tempDir() / "cmd.gltf").string(), 0, "cmd.gltf"},
        {"model --out " + (tempDir() / "cmd.obj").string(), 0, "cmd.mtl"},
        {"model --no-zones --no-furniture --out " + (tempDir() / "plain.glb").string(), 0, "plain.glb"},
        {"model --out " + (tempDir() / "view.png").string() + " --size 320x200 --cut 0 --dark", 0, "view.png"},
        {"model", 2, nullptr},
        {"model --out " + (tempDir() / "x.txt").string(), 2, nullptr},
        {"model --input /nonexistent/saved.json --out " + (tempDir() / "y.glb").string(), 2, nullptr},
        {"model --yaw north --out " + (tempDir() / "z.png").string(), 2, nullptr},
        {"model --out /nonexistent/folder/house.glb", 1, nullptr},
        {"model --bogus --out " + (tempDir() / "w.glb").string(), 2, nullptr},
    };
    // Refused arguments and an unreadable input exit with 2, while a good command whose file
    // cannot be written exits with 1. The size comparison after the loop needs the files these
    // runs leave behind.
    for (const Run& r : runs) {
        SCOPED_TRACE(r.args);
        std::string err;
        EXPECT_EQ(runNakshara(r.args, 60, err).status, r.status) << err;
        if (r.file) {
            // file_size throws when the file is missing, so this also checks that it exists.
            EXPECT_GT(fs::file_size(tempDir() / r.file), 100u);
        }
    }
    EXPECT_FALSE(fs::exists("/nonexistent/folder/house.glb.part"));
    // Zones and furniture left out make a smaller file.
    EXPECT_LT(fs::file_size(tempDir() / "plain.glb"), fs::file_size(tempDir() / "cmd.glb"));
    // A saved site writes the whole site.
    const fs::path saved = tempDir() / "site.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(saved) << R"({"biz":"bungalow","length":100,"breadth":100})";
    std::string err;
    ASSERT_EQ(runNakshara("model --input " + saved.string() + " --out " + (tempDir() / "site.glb").string(), 60, err).status, 0)
        << err;
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string e, w;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&g, &e, &w, (tempDir() / "site.glb").string()));
    bool ground = false;
    for (const auto& n : g.nodes) ground = ground || n.name == "Site ground";
    EXPECT_TRUE(ground);
}

TEST(ModelFiles, AFailedWriteReportsItAndLeavesNoHalfFileBehind) {
    const Model m = modelFor(Dyn::object());
    // A folder stands where the file should go: the write cannot replace it.
    for (const char* name : {"taken.glb", "taken.obj"}) {
        SCOPED_TRACE(name);
        const fs::path file = tempDir() / name;
        // The folder is given a child so that it is not empty, and the child's survival shows that
        // the failed write did not clear what stood there.
        fs::create_directories(file / "inside");
        EXPECT_NE(writeModel(m, file.string()), "");
        EXPECT_TRUE(fs::is_directory(file / "inside"));
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
    }
    EXPECT_EQ(writeModel(m, (tempDir() / "house.stl").string()), "the file must end in .glb, .gltf or .obj");
}

TEST(ModelFiles, AnotherReaderFindsTheSameTrianglesAndBoundsInTheGlbAndTheObj) {
    if (std::system("command -v assimp >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "assimp (Debian's assimp-utils, installed by scripts/deps.sh) is not on this machine";
    const Dyn saved = {{"length", 45.0}, {"breadth", 70.0}, {"facing", "NE"}, {"floors", 4}, {"basement", true}};
    const Model m = modelFor(saved);
    for (const char* name : {"other.glb", "other.obj"}) {
        SCOPED_TRACE(name);
        const fs::path file = tempDir() / name;
        ASSERT_EQ(writeModel(m, file.string()), "");
        const std::string info = run("assimp info " + shellQuote(file.string()) + " 2>&1");
        // Returns the rest of the line after the key's first occurrence, or an empty string when
        // the key is absent: "Faces:" on a line "Faces: 12" gives " 12".
        auto field = [&](const std::string& key) {
            const size_t at = info.find(key);
            return at == std::string::npos ? std::string() : info.substr(at + key.size(), info.find('\n', at) - at - key.size());
        };
        const std::string faces = field("Faces:");
        // stoul throws on text without a number, so this stops first and shows the start of the
        // tool's output.
        ASSERT_NE(faces.find_first_of("0123456789"), std::string::npos) << info.substr(0, 600);
        EXPECT_EQ(std::stoul(faces), m.triangleCount());
        // "Minimum point      (0.000000 -3.200400 0.000000)": the basement's floor 10.5 ft down.
        float lo[3] = {1, 1, 1}, hi[3] = {0, 0, 0};
        // If the line is missing or does not parse, lo keeps its 1s and hi its 0s, values the
        // checks below reject. The leading space in the format skips any run of blanks before the
        // bracket.
        std::sscanf(field("Minimum point").c_str(), " (%f %f %f)", &lo[0], &lo[1], &lo[2]);
        std::sscanf(field("Maximum point").c_str(), " (%f %f %f)", &hi[0], &hi[1], &hi[2]);
        EXPECT_NEAR(lo[0], 0, 1e-3);
        EXPECT_NEAR(lo[1], -10.5 * 0.3048, 1e-3);
        EXPECT_NEAR(lo[2], 0, 1e-3);
        // 45 ft is 13.716 m and 70 ft is 21.336 m. The same numbers must come out of both formats,
        // so a difference in scale or axes between the two writers shows here.
        EXPECT_NEAR(hi[0], 45 * 0.3048, 1e-3);
        EXPECT_NEAR(hi[2], 70 * 0.3048, 1e-3);
    }
}
