#pragma once
// Writes a model as binary glTF 2.0 (.glb), glTF with its buffer inside the
// file (.gltf), or Wavefront OBJ with its material library beside it
// (.obj + .mtl). One glTF node per model node (floors under their building),
// materials named as in the model.
#include <string>

#include "model3d/model.h"

namespace nak::model3d {

enum class ModelFormat { Glb, Gltf, Obj, Unknown };
ModelFormat modelFormatOf(const std::string& path);

// Empty on success, else a one-line reason (the file is then not left half written).
std::string writeModel(const Model& model, const std::string& path);
std::string writeGltf(const Model& model, const std::string& path, bool binary);
std::string writeObj(const Model& model, const std::string& path);

// An OBJ/MTL name for a material or node: letters, digits, '_' and '-' only.
std::string objName(const std::string& name);

}  // namespace nak::model3d
