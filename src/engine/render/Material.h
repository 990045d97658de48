// How a surface is drawn: a shader by name, named values for its uniforms, and the blend and cull state.
//
// A shader uniform takes, in order: the material's value of the same name, the renderer's global value of
// that name, the shader's default. Array uniforms ("baseColours" for `uniform vec4 baseColours[8]`) take
// arrays. A texture uniform named N also reads the vector "N_ST" (scale xy, offset zw) when the shader
// declares it, and the int "N_Present" reads 1 when a texture other than the plain white stand-in is bound,
// so a shader can skip the sample. Materials are shared: renderers with the same mesh and material are drawn in one
// call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {
class Texture;
}

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive, Multiply };
enum class CullMode { Back, Front, Off };

/// Render queues: lower draws first. Opaque queues are drawn front to back, the rest back to front.
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueAlphaTest = 2450;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;

struct ShaderValue {
  enum class Kind { Float, Vector, Texture, FloatArray, VectorArray };
  Kind kind = Kind::Float;
  glm::vec4 vector{0};           ///< Float keeps its number in x
  std::vector<glm::vec4> array;  ///< FloatArray keeps each number in x
  std::shared_ptr<render::Texture> texture;
};

/// A table of named values; both materials and the renderer's globals are one.
class ShaderValues {
 public:
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, glm::vec4 value);
  void SetColor(std::string_view name, glm::vec4 value) { SetVector(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<render::Texture> texture);
  void SetFloatArray(std::string_view name, const std::vector<float>& values);
  void SetVectorArray(std::string_view name, std::vector<glm::vec4> values);
  void SetColorArray(std::string_view name, std::vector<glm::vec4> values) { SetVectorArray(name, std::move(values)); }

  /// Missing names read as 0, a zero vector or no texture.
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  glm::vec4 GetVector(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
  std::shared_ptr<render::Texture> GetTexture(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  void Remove(std::string_view name);
  const ShaderValue* Find(std::string_view name) const;
  size_t Count() const { return values_.size(); }

 private:
  ShaderValue& Slot(std::string_view name, ShaderValue::Kind kind);
  std::vector<std::pair<std::string, ShaderValue>> values_;
};

class Material {
 public:
  /// The shader's default blend, cull, depth write and queue apply until changed.
  explicit Material(std::string shader = "Lit");
  static std::shared_ptr<Material> Create(std::string shader = "Lit") { return std::make_shared<Material>(shader); }
  /// A copy with its own values, for changing one renderer without the others.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);

  ShaderValues values;
  void SetFloat(std::string_view name, float v) { values.SetFloat(name, v); }
  void SetInt(std::string_view name, int v) { values.SetInt(name, v); }
  void SetColor(std::string_view name, glm::vec4 v) { values.SetColor(name, v); }
  void SetVector(std::string_view name, glm::vec4 v) { values.SetVector(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<render::Texture> t) { values.SetTexture(name, std::move(t)); }
  void SetFloatArray(std::string_view name, const std::vector<float>& v) { values.SetFloatArray(name, v); }
  void SetColorArray(std::string_view name, std::vector<glm::vec4> v) { values.SetColorArray(name, std::move(v)); }
  float GetFloat(std::string_view name) const { return values.GetFloat(name); }
  glm::vec4 GetColor(std::string_view name) const { return values.GetColor(name); }
  std::shared_ptr<render::Texture> GetTexture(std::string_view name) const { return values.GetTexture(name); }
  /// The offset and scale of a texture's coordinates ("N_ST").
  void SetTextureOffset(std::string_view texture, glm::vec2 offset);
  void SetTextureScale(std::string_view texture, glm::vec2 scale);

  /// Shortcuts for the two values almost every shader reads: "_Color" and "_MainTex".
  void SetMainColor(glm::vec4 c) { values.SetColor("_Color", c); }
  void SetMainTexture(std::shared_ptr<render::Texture> t) { values.SetTexture("_MainTex", std::move(t)); }

  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;
  int renderQueue = kQueueOpaque;

  bool IsTransparent() const { return renderQueue >= kQueueTransparent || blend != BlendMode::Opaque; }

 private:
  void TakeShaderDefaults();
  std::string shader_;
};

}  // namespace engine
