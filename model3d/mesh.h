#pragma once
// Builds a model piece by piece: materials by name, boxes, prisms and flat
// tiles into the current node. Input in feet of the plot frame (x east,
// y south, h up); the builder turns them into the model's metres.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model3d/model.h"

namespace nak::model3d {

class MeshBuilder {
public:
    explicit MeshBuilder(Model& m) : m_(m) {}

    // A node under a parent (−1 for a root); it becomes the current node.
    int node(const std::string& name, int parent = -1, int level = kAlwaysShown);
    void use(int node) { cur_ = node; }
    int current() const { return cur_; }
    // The material of that name, made with the colour on first use ("#rrggbb").
    int material(const std::string& name, const std::string& hex, float alpha = 1.f);

    // Offset (feet) added to every x and y given afterwards.
    void setOrigin(double ox, double oy) { ox_ = ox, oy_ = oy; }

    // An axis-aligned box from (x0, y0, h0) to (x1, y1, h1); nothing when flat.
    void box(int mat, double x0, double y0, double h0, double x1, double y1, double h1);
    // A vertical prism over a polygon of (x, y) points (either winding).
    void prism(int mat, const std::vector<std::pair<double, double>>& poly, double h0, double h1);
    // An upward-facing tile at height h.
    void tile(int mat, double x0, double y0, double x1, double y1, double h);
    // A flat quad of four corners (feet), facing the side its winding shows
    // counter-clockwise; both faces are added when twoSided.
    void quad(int mat, const std::array<std::array<double, 3>, 4>& c, bool twoSided = false);

private:
    Primitive& prim(int mat);
    Vec3 at(double x, double y, double h) const;
    void face(int mat, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void tri(int mat, const Vec3& a, const Vec3& b, const Vec3& c);
    Model& m_;
    int cur_ = -1;
    double ox_ = 0, oy_ = 0;
};

}  // namespace nak::model3d
