/*
 * Turns CPU-side meshes, textures and render targets into device objects on first use and keeps
 * them in tables. The tables hold the originals weakly, so the cache does not keep them alive, and
 * an entry counts as a match only while its owner is still the very object asked for. Colour
 * textures of render targets are also listed by device name, which lets Texture return them
 * without an upload. Collect frees entries whose owner is gone, while ReleaseAll frees everything.
 * All of it needs the device context to be current.
 */
#include "engine/render/GpuCache.h"

#include <stdexcept>

#include "engine/render/RenderTexture.h"

namespace engine::render {

namespace {

// The interleaved layout of the vertex buffer. Upload takes offsets and stride from this struct,
// so fields can move, but their component counts must match the attribute pointers set there.
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec2 uv;
};

// Sums the cross product of each triangle at its three corners. The product's length is twice the
// triangle's area, so large triangles weigh more. Triangles with an index out of range are
// skipped, as are one or two indices left over at the end.
std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
  std::vector<glm::vec3> normals(mesh.positions.size(), glm::vec3(0));
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
    glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // A vertex in no triangle, or only in degenerate ones, has a sum near zero; it points up
    // instead of being divided by that length.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  return normals;
}

}  // namespace

// `samples` tells whether the names are renderbuffers or textures, so it must still hold its old
// value here. The names are zeroed afterwards, which makes a second call do nothing. A colour that
// is not owned is left to its holder.
void GpuTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (samples > 0) {
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  } else {
    if (color && ownsColor) glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
  }
  framebuffer = color = depth = 0;
  width = height = samples = 0;
}

// Returns without touching any binding when size and sample count already match; otherwise the new
// framebuffer is left bound. Callers therefore cannot rely on either binding and must bind what
// they draw into.
void GpuTarget::Ensure(int w, int h, int wantSamples, GLenum colorFormat) {
  if (framebuffer && width == w && height == h && samples == wantSamples) return;
  Release();
  // Release zeroes the size fields as well, so they can be filled in only after it.
  width = w;
  height = h;
  samples = wantSamples;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (samples > 0) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  } else {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // glTexStorage2D fixes the size for good, which is why a resize deletes the texture and makes
    // a new one.
    glTexStorage2D(GL_TEXTURE_2D, 1, colorFormat, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, w, h);
    // Depth read without compare mode cannot be filtered linearly in OpenGL ES 3.0; the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // With the fields back at zero, the next Ensure tries again instead of returning early with an
    // unusable framebuffer.
    Release();
    throw std::runtime_error("the device cannot draw into a target of this size");
  }
}

GpuCache::GpuCache() {
  // Made up front because each vertex array set up by Upload points at this buffer. It gets its
  // storage in UploadInstances.
  glGenBuffers(1, &instanceBuffer_);
}

GpuCache::~GpuCache() {
  ReleaseAll();
}

// The reference stays valid until Collect or ReleaseAll drops the entry, since growth of the map
// does not move its elements.
GpuMesh& GpuCache::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  auto owner = gpu.owner.lock();
  // The map is keyed by address, which a new mesh can inherit from a freed one. Comparing the
  // owner catches that, and the version catches edits to the same mesh.
  if (owner == mesh && gpu.version == mesh->Version() && gpu.vao) return gpu;

  // A changed mesh keeps its device names and has only their contents replaced.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  gpu.owner = mesh;
  gpu.version = mesh->Version();

  const size_t n = mesh->positions.size();
  std::vector<glm::vec3> computed;
  const std::vector<glm::vec3>* normals = &mesh->normals;
  // Normals are used only when there is one for each vertex; otherwise the whole set is computed.
  if (mesh->normals.size() != n) {
    computed = SmoothNormals(*mesh);
    normals = &computed;
  }
  std::vector<PackedVertex> packed(n);
  gpu.bounds = Bounds{};
  for (size_t i = 0; i < n; ++i) {
    packed[i].position = mesh->positions[i];
    packed[i].normal = (*normals)[i];
    // Colours and texture coordinates may be shorter than the positions: the remaining vertices
    // get white and (0, 0).
    packed[i].color = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1);
    packed[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0);
    gpu.bounds.Encapsulate(mesh->positions[i]);
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh->indices.size());
  for (uint32_t index : mesh->indices) indices.push_back(index < n ? index : 0);  // a bad index never reads past
  gpu.vertexCount = static_cast<uint32_t>(n);

  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so the array has to be bound
  // first, and it is unbound below before other code can bind a different index buffer into it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  glEnableVertexAttribArray(kAttrUV);
  glVertexAttribPointer(kAttrUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Six vec4 attributes carry one InstanceData: locations 4 to 7 hold the matrix columns, 8 the
  // tint and 9 the emission. A divisor of 1 advances them once per instance instead of once per
  // vertex.
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(kAttrModel0 + a);
    glVertexAttribDivisor(kAttrModel0 + a, 1);
  }
  BindInstances(0);
  glBindVertexArray(0);

  gpu.submeshes = mesh->submeshes;
  for (auto& s : gpu.submeshes) {  // ranges past the end shrink to what exists
    // The start is clamped first so that the unsigned subtraction below cannot wrap. With 30
    // indices, a range starting at 24 with 12 indices shrinks to 6, and one starting at 40 becomes
    // an empty range at 30.
    if (s.firstIndex > indices.size()) s.firstIndex = static_cast<uint32_t>(indices.size());
    s.indexCount = std::min<uint32_t>(s.indexCount, static_cast<uint32_t>(indices.size()) - s.firstIndex);
  }
  if (gpu.submeshes.empty()) gpu.submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  return gpu;
}

// The pointer calls record the buffer bound at that moment, so the bind comes first, and they
// change whichever vertex array is bound. An instance is 96 bytes, so an offset of 192 starts at
// the third one, whose tint lies at 192 + 64 = 256.
void GpuCache::BindInstances(size_t offset, GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint a = 0; a < 6; ++a) {
    glVertexAttribPointer(kAttrModel0 + a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + a * sizeof(glm::vec4)));
  }
}

void GpuCache::UploadInstances(const std::vector<InstanceData>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // An empty list still allocates room for one instance, so the buffer never has zero size.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instances.size(), 1) * sizeof(InstanceData)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

// Tries the render target colours first, then the table of uploaded textures, and makes a new
// device texture when neither matches. An upload leaves the texture bound on the active unit, so
// the caller must select the unit beforehand.
GLuint GpuCache::Texture(const std::shared_ptr<render::Texture>& texture, GLenum* target) {
  GLuint name = texture->deviceName;
  if (auto drawn = targetColors_.find(name); name != 0 && drawn != targetColors_.end()) {
    if (drawn->second.lock() == texture && !texture->Dirty()) {
      if (target) *target = GL_TEXTURE_2D;
      return name;
    }
  }
  auto it = textures_.find(name);
  // The name stored in the texture is not enough by itself; this cache must also list that name
  // for the same texture.
  bool known = name != 0 && it != textures_.end() && it->second.owner.lock() == texture;
  GLenum wanted = texture->IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
  // A device texture is tied to the target it was first bound to, so a switch between single and
  // array needs a new name.
  if (known && it->second.target != wanted) {
    glDeleteTextures(1, &name);
    textures_.erase(it);
    known = false;
  }
  if (!known) {
    glGenTextures(1, &name);
    texture->deviceName = name;
    textures_[name] = TextureEntry{texture, wanted};
    // A new name has no pixels yet; this forces the upload below even if the CPU side was
    // unchanged.
    texture->MarkDirty();
  }
  if (target) *target = wanted;
  if (texture->Dirty()) {
    glBindTexture(wanted, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (wanted == GL_TEXTURE_2D_ARRAY) {
      glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, texture->Width(), texture->Height(), texture->Layers(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->Pixels().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->Pixels().data());
    }
    // Levels are built from the fresh level 0. Without them a mipmapped sampler would find the
    // texture incomplete.
    if (texture->filter == TextureFilter::Mipmapped) glGenerateMipmap(wanted);
    texture->ClearDirty();
  }
  return name;
}

// Samplers are made on first request and shared by all textures with the same settings. `scene`
// makes a difference only for mipmapped filtering.
GLuint GpuCache::Sampler(TextureFilter filter, bool repeat, bool scene) {
  GLuint& s = samplers_[static_cast<int>(filter)][repeat ? 1 : 0][scene ? 1 : 0];
  if (s) return s;
  glGenSamplers(1, &s);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
  switch (filter) {
    case TextureFilter::Nearest:
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case TextureFilter::Linear:
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case TextureFilter::Mipmapped:
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // A limit of 2 keeps sampling at level 2 or smaller, so a 1024 texel wide texture is read at
      // 256 at most.
      if (scene) glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, static_cast<float>(mipLimit_));
      break;
  }
  return s;
}

// Changes the existing scene samplers in place; those made later read mipLimit_ in Sampler.
// Negative levels count as 0.
void GpuCache::SetMipLimit(int levels) {
  levels = std::max(levels, 0);
  if (levels == mipLimit_) return;
  mipLimit_ = levels;
  for (auto& byWrap : samplers_[static_cast<int>(TextureFilter::Mipmapped)]) {
    if (GLuint scene = byWrap[1]; scene) glSamplerParameterf(scene, GL_TEXTURE_MIN_LOD, static_cast<float>(levels));
  }
}

GpuTarget& GpuCache::Target(RenderTexture& target) {
  const auto& color = target.Color();
  auto& entry = targets_[color.get()];
  // A new entry has an empty owner and passes through here as well, where Release finds nothing to
  // delete.
  if (entry.color.lock() != color) {
    entry.target.Release();
    entry.color = color;
  }
  // Zero samples makes the colour a texture that shaders can read. Its name may change here, so it
  // is handed to the colour texture only afterwards.
  entry.target.Ensure(target.Width(), target.Height(), 0);
  // The colour texture is the target's: the texture table must not upload CPU pixels over it.
  color->deviceName = entry.target.color;
  color->ClearDirty();
  targetColors_[entry.target.color] = color;
  return entry.target;
}

void GpuCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      GpuMesh& m = it->second;
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vertices);
      glDeleteBuffers(1, &m.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.color.expired()) {
      // Must come before Release, which zeroes the name used as the key.
      targetColors_.erase(it->second.target.color);
      it->second.target.Release();
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// Textures that outlive the cache lose their device name and are marked dirty, so a later use
// uploads them again. The instance buffer goes too, and only the constructor makes one. Cleared
// tables and zeroed names let the destructor call this again without deleting anything twice.
void GpuCache::ReleaseAll() {
  for (auto& [mesh, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  meshes_.clear();
  for (auto& [name, entry] : textures_) {
    glDeleteTextures(1, &name);
    if (auto owner = entry.owner.lock(); owner) {
      owner->deviceName = 0;
      owner->MarkDirty();
    }
  }
  textures_.clear();
  for (auto& [rt, entry] : targets_) {
    entry.target.Release();
    if (auto c = entry.color.lock(); c) c->deviceName = 0;
  }
  targets_.clear();
  targetColors_.clear();
  for (auto& a : samplers_) {
    for (auto& b : a) {
      for (GLuint& s : b) {
        if (s) glDeleteSamplers(1, &s);
        s = 0;
      }
    }
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  instanceBuffer_ = 0;
}

}  // namespace engine::render
