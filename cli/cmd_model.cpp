// nakshara model [--input SAVED_JSON] [--no-zones] [--no-furniture] --out FILE.glb|.gltf|.obj
// writes the 3D model of the plan the saved inputs make (defaults when
// absent): the whole site for the premise types that hold several buildings.
// --out FILE.png draws the model as the window's view does, from
// [--yaw DEG] [--pitch DEG], cut above [--cut LEVEL], [--dark], [--size WxH].
#include <climits>
#include <iostream>
#include <string>

#include <QGuiApplication>
#include <QPainter>

#include "cli/commands.h"
#include "cli/render_plan.h"
#include "model3d/export.h"
#include "model3d/view.h"
#include "outside/one_line.h"
#include "store/plan_store.h"

namespace {

constexpr const char* kUsage =
    "usage: nakshara model [--input SAVED_JSON] [--no-zones] [--no-furniture] --out FILE.glb|.gltf|.obj\n"
    "       nakshara model [--input SAVED_JSON] [--yaw DEG] [--pitch DEG] [--cut LEVEL] [--dark] [--size WxH] --out FILE.png";

double number(const std::string& opt, const std::string& v, double lo, double hi) {
    size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != v.size() || !(d >= lo && d <= hi))
        throw std::invalid_argument(opt + " must be a number from " + std::to_string(int(lo)) + " to " +
                                    std::to_string(int(hi)) + ", not \"" + v + "\"");
    return d;
}

int pictureOf(const nak::model3d::Model& model, const std::string& out, double yaw, double pitch, int cut, bool dark,
              int w, int h) {
    using namespace nak::model3d;
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "nakshara";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const Scene scene = Scene::of(model);
    ViewState v = homeView(scene, QSize(w, h), cut);
    v.yaw = yaw, v.pitch = pitch;
    QImage img = renderScene(scene, v, QSize(w, h), RenderStyle{dark, cut, 2});
    QPainter p(&img);
    drawNorthMarker(p, QRectF(0, 0, w, h), v, scene.tilt, dark);
    p.end();
    if (!img.save(QString::fromStdString(out), "PNG")) {
        std::cerr << "nakshara model: cannot write " << nak::oneLine(out) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

NAK_COMMAND("model") {
    using namespace nak::model3d;
    std::string input, out;
    ModelOptions options;
    double yaw = 35, pitch = 32;
    int cut = INT_MAX, w = 960, h = 600;
    bool dark = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--input") input = value();
        else if (a == "--out") out = value();
        else if (a == "--no-zones") options.zoneTint = false;
        else if (a == "--no-furniture") options.furniture = false;
        else if (a == "--yaw") yaw = number(a, value(), -360, 360);
        else if (a == "--pitch") pitch = number(a, value(), -10, 89);
        else if (a == "--cut") cut = int(number(a, value(), -1, 200));
        else if (a == "--dark") dark = true;
        else if (a == "--size") {
            const std::string v = value();
            const size_t x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size must be WxH, not \"" + v + "\"");
            w = int(number(a, v.substr(0, x), 16, 4000)), h = int(number(a, v.substr(x + 1), 16, 4000));
        }
        else if (a == "-h" || a == "--help") {
            std::cout << kUsage << "\n";
            return 0;
        } else throw std::invalid_argument("unexpected argument \"" + a + "\" (" + kUsage + ")");
    }
    if (out.empty()) throw std::invalid_argument(std::string("--out FILE is required (") + kUsage + ")");
    const bool picture = out.size() > 4 && out.compare(out.size() - 4, 4, ".png") == 0;
    if (!picture && modelFormatOf(out) == ModelFormat::Unknown)
        throw std::invalid_argument("--out must end in .glb, .gltf, .obj or .png");
    nak::PlanStore store(nullptr);
    std::string err;
    if (!nak::cli::replanSavedInputs(input, store, err)) {
        std::cerr << "nakshara model: " << nak::oneLine(err) << "\n";
        return 2;
    }
    Model model;
    if (store.site().is_object()) model = modelOfSite(store.site(), options);
    else if (store.current()) model = modelOfPlan(store.current()->plan, options);
    else {
        std::cerr << "nakshara model: "
                  << nak::oneLine(store.siteError().empty() ? "no plan can be made for these inputs" : store.siteError()) << "\n";
        return 2;
    }
    if (model.triangleCount() == 0) {
        std::cerr << "nakshara model: the plan has no building to model\n";
        return 2;
    }
    if (picture) return pictureOf(model, out, yaw, pitch, cut, dark, w, h);
    const std::string problem = writeModel(model, out);
    if (!problem.empty()) {
        std::cerr << "nakshara model: " << nak::oneLine(problem) << "\n";
        return 1;
    }
    return 0;
});
