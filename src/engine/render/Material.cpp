/*
 * Stores named values in a flat list searched from the front, and copies a shader's draw state
 * into the material. The setters go through Slot, which finds or adds the entry and marks its
 * kind; the getters go through Find and do not check that kind. Naming a shader overwrites blend,
 * cull, depth and queue, so changes to those belong after SetShader, while the values stay.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

const ShaderValue* ShaderValues::Find(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return &value;
  }
  return nullptr;
}

// A change of kind leaves the entry's other fields as they were: after SetFloat and then
// SetTexture on one name, GetFloat still returns the number. The reference holds only until an
// entry is added or removed, since the list may move.
ShaderValue& ShaderValues::Slot(std::string_view name, ShaderValue::Kind kind) {
  for (auto& [key, value] : values_) {
    if (key == name) {
      value.kind = kind;
      return value;
    }
  }
  values_.emplace_back(std::string(name), ShaderValue{});
  values_.back().second.kind = kind;
  return values_.back().second;
}

void ShaderValues::SetFloat(std::string_view name, float value) {
  Slot(name, ShaderValue::Kind::Float).vector = glm::vec4(value, 0, 0, 0);
}

void ShaderValues::SetVector(std::string_view name, glm::vec4 value) {
  Slot(name, ShaderValue::Kind::Vector).vector = value;
}

void ShaderValues::SetTexture(std::string_view name, std::shared_ptr<render::Texture> texture) {
  Slot(name, ShaderValue::Kind::Texture).texture = std::move(texture);
}

void ShaderValues::SetFloatArray(std::string_view name, const std::vector<float>& values) {
  auto& slot = Slot(name, ShaderValue::Kind::FloatArray);
  slot.array.clear();
  for (float v : values) slot.array.emplace_back(v, 0, 0, 0);
}

void ShaderValues::SetVectorArray(std::string_view name, std::vector<glm::vec4> values) {
  Slot(name, ShaderValue::Kind::VectorArray).array = std::move(values);
}

float ShaderValues::GetFloat(std::string_view name) const {
  const ShaderValue* v = Find(name);
  return v ? v->vector.x : 0.0f;
}

glm::vec4 ShaderValues::GetVector(std::string_view name) const {
  const ShaderValue* v = Find(name);
  return v ? v->vector : glm::vec4(0);
}

std::shared_ptr<render::Texture> ShaderValues::GetTexture(std::string_view name) const {
  const ShaderValue* v = Find(name);
  return v ? v->texture : nullptr;
}

void ShaderValues::Remove(std::string_view name) {
  std::erase_if(values_, [&](const auto& entry) { return entry.first == name; });
}

Material::Material(std::string shader) : shader_(std::move(shader)) {
  TakeShaderDefaults();
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  TakeShaderDefaults();
}

// For an unknown shader the state stays as it was: the class defaults in a new material, the
// previous shader's after SetShader.
void Material::TakeShaderDefaults() {
  const ShaderSource* source = ShaderLibrary::Find(shader_);
  if (!source) return;  // an unknown shader is reported when drawn, so a material can name one registered later
  blend = source->blend;
  cull = source->cull;
  depthWrite = source->depthWrite;
  depthTest = source->depthTest;
  renderQueue = source->renderQueue;
}

void Material::SetTextureOffset(std::string_view texture, glm::vec2 offset) {
  std::string key = std::string(texture) + "_ST";
  // The stored vector is read first so that the scale survives: offset (0.5, 0) with no entry yet
  // gives (1, 1, 0.5, 0).
  glm::vec4 st = values.Has(key) ? values.GetVector(key) : glm::vec4(1, 1, 0, 0);
  values.SetVector(key, glm::vec4(st.x, st.y, offset));
}

void Material::SetTextureScale(std::string_view texture, glm::vec2 scale) {
  std::string key = std::string(texture) + "_ST";
  glm::vec4 st = values.Has(key) ? values.GetVector(key) : glm::vec4(1, 1, 0, 0);
  values.SetVector(key, glm::vec4(scale, st.z, st.w));
}

}  // namespace engine
