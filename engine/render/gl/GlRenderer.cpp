/*
 * Turns the frame description made by builder_ into OpenGL ES calls and keeps the GPU copies of
 * the pictures and meshes they use. Init must succeed before DrawFrame does anything. Each frame
 * then runs in a fixed order: shadow map, render targets, screen cameras, motion blur, copy to the
 * window, UI. Pictures and meshes are uploaded on first use, and the handle is stored on the
 * picture or mesh itself, while tables here remember the owners so that handles can be cleared
 * when the context goes. The calls need that context current on the calling thread.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/Shaders.h"

namespace rr::gl {

namespace {

// Gives back 0 after logging the driver's message, so a caller tests the name alone. The failed
// shader object is deleted here and needs no clean-up by the caller.
GLuint Compile(GLenum kind, const char* src, const char* label) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + label + (kind == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Instance attributes: four columns of the model matrix, then the tint.
constexpr GLuint kInstanceAttrib = 3;
constexpr GLuint kColorAttrib = 8;  // a merged mesh's colour per vertex

// The world's fragment program, with or without a picture to sample.
std::string MeshFS(bool textured) {
    std::string src = kMeshFS;
    // GLSL wants its #version line ahead of any other directive, so the define goes in after the
    // first line break and not at the very start.
    const size_t line = src.find('\n') + 1;
    return src.insert(line, textured ? "#define TEXTURED 1\n" : "");
}

}  // namespace

// Both stages are compiled before either result is tested, so one run logs the errors of both. The
// program's name goes into id_, which Destroy or Forget later clears.
bool Program::Build(const char* vs, const char* fs, const char* label) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, label), f = Compile(GL_FRAGMENT_SHADER, fs, label);
    if (!v || !f) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // A shader attached to a program is only marked here. GL frees it when the program itself is
    // deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + label + " (link): " + log);
        return false;
    }
    return true;
}

// The cached locations go too: they belong to this linked program and could point at other
// uniforms after the next Build.
void Program::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    uniforms_.clear();
}

// For a lost context: makes no GL call, because the old number may already name something else in
// the new context.
void Program::Forget() {
    id_ = 0;
    uniforms_.clear();
}

// Asks GL once per name and remembers the answer. A name the program does not use gives -1, which
// is remembered as well, and the glUniform calls ignore that location without an error.
GLint Program::operator[](const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

// Makes everything that does not depend on the screen size or quality level; DrawFrame sizes the
// rest. ready_ turns true only near the end, so after a failure DrawFrame draws nothing. It runs
// again from RebuildGpu on a new context.
bool GlRenderSystem::Init() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("renderer: no current GL context");
        return false;
    }
    // The strings from MeshFS are temporaries that last until this whole condition has been worked
    // out, which is long enough because GL copies the source. The first program that fails ends
    // the chain.
    if (!mesh_.Build(kMeshVS, MeshFS(false).c_str(), "mesh") ||
        !meshTextured_.Build(kMeshVS, MeshFS(true).c_str(), "textured mesh") || !depth_.Build(kDepthVS, kDepthFS, "depth") ||
        !sky_.Build(kSkyVS, kSkyFS, "sky") || !blit_.Build(kFullscreenVS, kBlitFS, "blit") ||
        !ui_.Build(kUiVS, kUiFS, "ui"))
        return false;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);

    // This value is used by a mesh whose colour array is off. It belongs to the context and not to
    // a vertex array, so once is enough. GL's own default is 0, 0, 0, 1, which would read as
    // black.
    glVertexAttrib4f(kColorAttrib, 1, 1, 1, 1);
    // Sky and blit draws read no vertex attributes, but they still bind a vertex array, an empty
    // one, so that no mesh's arrays take part in them.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    // The vertex array records both the attribute layout and the index buffer binding made while
    // it is bound. DrawUi relies on this: it binds the array and then uploads indices without
    // naming uiIbo_.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes become four floats in 0..1. On a little-endian machine 0xRRGGBBAA lies in memory
    // as AA, BB, GG, RR, so the attribute reaches the shader with alpha first.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps. This one-pixel texture has none and would count
    // as incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Sampler settings stay with the program, so they are made once: unit 0 holds the picture and
    // unit 1 the shadow map. The draw code must keep to these units.
    for (Program* p : {&mesh_, &meshTextured_}) {
        glUseProgram(p->id());
        glUniform1i((*p)["uTex"], 0);
        glUniform1i((*p)["uShadow"], 1);
    }
    glUseProgram(sky_.id());
    glUniform1i(sky_["uTex"], 0);
    glUseProgram(blit_.id());
    glUniform1i(blit_["uTex"], 0);
    glUseProgram(ui_.id());
    glUniform1i(ui_["uTex"], 0);
    glUseProgram(0);

    // releaseGpu is a plain function pointer and carries no object, so current_ tells the hook
    // which renderer to use. Both are set only once everything above has worked.
    current_ = this;
    Texture::releaseGpu = &GlRenderSystem::ReleaseHook;
    ready_ = true;
    Log::Info(std::string("renderer: ") + reinterpret_cast<const char*>(version) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The hook is cleared only if it is still this renderer's, since a later Init of another one would
// have taken it over. The context must still be current, because the GPU objects are deleted by
// name.
GlRenderSystem::~GlRenderSystem() {
    if (current_ == this) {
        current_ = nullptr;
        Texture::releaseGpu = nullptr;
    }
    DropGpu(/*contextAlive=*/true);
}

// Call it once the new context is current. The old names are dropped without being deleted, as the
// same numbers could already belong to objects of the new context.
bool GlRenderSystem::RebuildGpu() {
    DropGpu(/*contextAlive=*/false);
    if (!Init()) return false;
    Log::Info("renderer: GPU objects made again on a new context");
    return true;
}

void GlRenderSystem::DropGpu(bool contextAlive) {
    // A second call stops here. DrawFrame tests the same flag, so nothing is drawn between a drop
    // and the next successful Init.
    if (!ready_) return;
    ready_ = false;
    // The pictures and meshes outlive the renderer and its context; they forget their GPU copies
    // so that they upload again on the next context. A lost context took its names with it.
    for (auto& [name, tex] : textures_) {
        tex->gpuHandle = 0;
        tex->gpuVersion = 0;
        if (contextAlive) glDeleteTextures(1, &name);
    }
    textures_.clear();
    for (auto& m : meshes_) {
        // A slot emptied by ReleaseMesh has no source. Its GPU objects are already gone and it has
        // no mesh to update.
        if (!m.source) continue;
        m.source->gpuHandle = 0;
        if (!contextAlive) continue;
        glDeleteVertexArrays(1, &m.vao);
        // A mesh without colours has 0 for cbo, and GL skips 0 in a delete list.
        GLuint buffers[] = {m.vbo, m.ibo, m.cbo};
        glDeleteBuffers(3, buffers);
    }
    meshes_.clear();
    freeMeshes_.clear();
    if (contextAlive) {
        // Only the framebuffers and depth buffers are left to delete: a target's colour texture is
        // also listed in textures_ and went in the first loop.
        for (auto& [name, rt] : targets_) {
            glDeleteFramebuffers(1, &rt.fbo);
            glDeleteRenderbuffers(1, &rt.depth);
        }
        DestroySceneBuffer();
        // Size 0 frees the map and makes no new one.
        EnsureShadowMap(0);
        GLuint buffers[] = {instanceVbo_, uiVbo_, uiIbo_};
        glDeleteBuffers(3, buffers);
        GLuint vaos[] = {emptyVao_, uiVao_};
        glDeleteVertexArrays(2, vaos);
        glDeleteTextures(1, &white_);
    }
    targets_.clear();
    scene_ = SceneBuffer{};
    shadow_ = ShadowMap{};
    emptyVao_ = instanceVbo_ = uiVao_ = uiVbo_ = uiIbo_ = white_ = 0;
    instanceCapacity_ = 0;
    for (Program* p : {&mesh_, &meshTextured_, &depth_, &sky_, &blit_, &ui_}) contextAlive ? p->Destroy() : p->Forget();
}

void GlRenderSystem::ReleaseHook(uint32_t handle) {
    if (current_) current_->Release(handle);
}

// A render target is in both tables under the same name, so its texture goes first and then its
// framebuffer and depth buffer. A handle in neither table does nothing.
void GlRenderSystem::Release(uint32_t handle) {
    GLuint name = handle;
    if (textures_.erase(name)) glDeleteTextures(1, &name);
    if (auto it = targets_.find(name); it != targets_.end()) {
        glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
}

// Uploads a mesh the first time it is asked for and returns the same slot afterwards. Later edits
// to the vertices or indices do not reach the GPU until ReleaseMesh has cleared the handle. A
// first upload leaves no vertex array bound, so callers bind after this call.
const GlRenderSystem::GpuMesh& GlRenderSystem::MeshFor(const MeshData* m) {
    if (m->gpuHandle) return meshes_[m->gpuHandle - 1];
    GpuMesh g;
    g.source = m;
    g.indexCount = GLsizei(m->indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices.size() * sizeof(MeshVertex)), m->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m->indices.size() * sizeof(uint32_t)), m->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Attributes 3 to 7 step once per copy and not once per vertex. Their pointers are left unset
    // here because they depend on where a batch starts; BindInstances sets them before each draw.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kInstanceAttrib + i);
        glVertexAttribDivisor(kInstanceAttrib + i, 1);
    }
    // Without colours of its own the attribute reads the white set in Init.
    if (!m->colors.empty()) {
        glGenBuffers(1, &g.cbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.cbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->colors.size() * sizeof(glm::vec4)), m->colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kColorAttrib);
        glVertexAttribPointer(kColorAttrib, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    }
    glBindVertexArray(0);
    // A handle is the slot's index plus one, which keeps 0 free to mean not uploaded. Of three
    // meshes with handles 1, 2 and 3, releasing the second frees slot 1, and the next new mesh
    // takes that slot and gets handle 2 again.
    if (freeMeshes_.empty()) {
        meshes_.push_back(g);
        m->gpuHandle = uint32_t(meshes_.size());
    } else {
        m->gpuHandle = freeMeshes_.back() + 1;
        freeMeshes_.pop_back();
        meshes_[m->gpuHandle - 1] = g;
    }
    return meshes_[m->gpuHandle - 1];
}

// Frees the GPU side and offers the slot for reuse. Clearing the handle lets MeshFor upload the
// same mesh again later, and a mesh that was never uploaded is left alone.
void GlRenderSystem::ReleaseMesh(const MeshData* m) {
    if (!m->gpuHandle) return;
    GpuMesh& g = meshes_[m->gpuHandle - 1];
    glDeleteVertexArrays(1, &g.vao);
    GLuint buffers[] = {g.vbo, g.ibo, g.cbo};
    glDeleteBuffers(3, buffers);
    freeMeshes_.push_back(m->gpuHandle - 1);
    g = GpuMesh{};
    m->gpuHandle = 0;
}

// Gives a texture name to bind, uploading first if the picture is new or its version has changed.
// Null or unusable pictures give the white pixel, so a tint still shows. An upload binds the
// picture on whichever unit is active, so callers select unit 0 before calling.
GLuint GlRenderSystem::TextureFor(const Texture* t) {
    if (!t) return white_;
    if (t->renderTarget) {
        // Makes the target if no camera has drawn into it yet, so the UI may ask for it first.
        TargetFor(t);
        return t->gpuHandle ? t->gpuHandle : white_;
    }
    // GL reads width * height * 4 bytes from the pointer, so a shorter array would be read past
    // its end. A 2 x 2 picture needs 16 bytes.
    if (t->width <= 0 || t->height <= 0 || t->rgba.size() < size_t(t->width) * size_t(t->height) * 4) return white_;
    if (t->gpuHandle && t->gpuVersion == t->version) return t->gpuHandle;
    // A changed picture keeps its name and only gets new contents, so it still has one entry in
    // textures_.
    if (!t->gpuHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t->gpuHandle = name;
        textures_[name] = t;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    // Building mipmaps is the costly part of an upload (llvmpipe compiles a shader for it), so
    // textures that are never drawn smaller than they are skip it.
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without mipmaps would make it incomplete, so that filter is
    // chosen only when the levels were built. Unfiltered pictures use the full-size level alone.
    const GLint minify = !t->filterLinear ? GL_NEAREST : t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filterLinear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->gpuVersion = t->version;
    return t->gpuHandle;
}

// Returns the framebuffer for a render target, building it when the handle is new or the version
// has moved on. A rebuild keeps the same names and only replaces the storage, so a resized target
// is still the same texture to whoever shows it.
GlRenderSystem::TargetGl* GlRenderSystem::TargetFor(const Texture* t) {
    if (t->gpuHandle && t->gpuVersion == t->version) {
        auto it = targets_.find(t->gpuHandle);
        if (it != targets_.end()) return &it->second;
    }
    if (!t->gpuHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t->gpuHandle = name;
        textures_[name] = t;
    }
    // Made in the middle of a pass (the UI showing the minimap): put the caller's target back.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The lookup adds an empty entry for a new target. For one being resized it finds the old
    // entry, whose framebuffer and depth buffer are used again.
    TargetGl& rt = targets_[t->gpuHandle];
    if (!rt.fbo) glGenFramebuffers(1, &rt.fbo);
    if (!rt.depth) glGenRenderbuffers(1, &rt.depth);
    rt.w = std::max(t->width, 1);
    rt.h = std::max(t->height, 1);
    glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.w, rt.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->filterLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filterLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, rt.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.w, rt.h);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->gpuHandle, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: render target " + std::to_string(rt.w) + "x" + std::to_string(rt.h) + " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // Recorded even when the framebuffer was incomplete, so the error is logged once per version
    // and not on every frame.
    t->gpuVersion = t->version;
    return &rt;
}

// Works on a buffer that was never made or has no multisampled part, because GL ignores the zero
// names.
void GlRenderSystem::DestroySceneBuffer() {
    SceneBuffer& s = scene_;
    GLuint fbos[] = {s.fbo, s.msFbo, s.historyFbo};
    glDeleteFramebuffers(3, fbos);
    GLuint texs[] = {s.color, s.history};
    glDeleteTextures(2, texs);
    GLuint rbs[] = {s.depth, s.msColor, s.msDepth};
    glDeleteRenderbuffers(3, rbs);
    s = SceneBuffer{};
}

void GlRenderSystem::EnsureSceneBuffer(int w, int h, int samples) {
    // The count is settled before it is compared with the present buffer. Otherwise a request
    // above the driver's limit would never match and the buffer would be remade every frame. With
    // a limit of 2, a request for 4 becomes 2; a request for 1 becomes 0, meaning off.
    samples = std::min(samples, maxSamples_);
    if (samples < 2) samples = 0;
    if (scene_.fbo && scene_.w == w && scene_.h == h && scene_.samples == samples) return;
    DestroySceneBuffer();
    SceneBuffer& s = scene_;
    s.w = w, s.h = h, s.samples = samples;
    // Linear filtering matters when Present stretches a smaller picture over the screen. There are
    // no mipmaps, so the filter must be one that needs none.
    auto colorTexture = [&](GLuint& tex) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    colorTexture(s.color);
    glGenRenderbuffers(1, &s.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    // Multisampled drawing goes to these renderbuffers, which cannot be sampled as a texture.
    // DrawFrame resolves them into s.color, which motion blur and Present read.
    if (samples) {
        glGenRenderbuffers(1, &s.msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, s.msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &s.msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &s.msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
    }
    // Holds the last finished frame for motion blur. It has no depth buffer because only colour is
    // ever copied into it.
    colorTexture(s.history);
    glGenFramebuffers(1, &s.historyFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.historyFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.history, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: scene buffer incomplete");
}

// Remakes the map only when the size changes. Size 0 leaves none, and DrawFrame and DrawBatches
// test shadow_.size before using it.
void GlRenderSystem::EnsureShadowMap(int size) {
    if (shadow_.size == size) return;
    if (shadow_.fbo) glDeleteFramebuffers(1, &shadow_.fbo);
    if (shadow_.depth) glDeleteTextures(1, &shadow_.depth);
    shadow_ = ShadowMap{};
    if (size <= 0) return;
    shadow_.size = size;
    glGenTextures(1, &shadow_.depth);
    glBindTexture(GL_TEXTURE_2D, shadow_.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a comparison and not the depth itself. With 0.40 stored, a
    // point at 0.55 fails and is in shadow, while one at 0.40 passes. Linear filtering can then
    // blend neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
    // This framebuffer has depth only, so colour writing and reading are turned off for it.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: shadow map incomplete");
}

// Points the per-copy attributes at a batch's first entry in the shared instance buffer. OpenGL ES
// 3.0 has no draw call that takes a starting instance, so the offset has to go into the pointers:
// first = 10 starts 10 * sizeof(InstanceData) bytes in. The matrix takes four attributes, one
// column of 16 bytes each. The mesh's vertex array stays bound for the draw that follows.
void GlRenderSystem::BindInstances(const GpuMesh& mesh, uint32_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = size_t(first) * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
}

// Draws the whole frame from one build of frame_. The size of the scene buffer has to be known
// before Build, and the instance data has to be uploaded before the first pass, since every world
// draw reads it.
void GlRenderSystem::DrawFrame() {
    if (!ready_) return;
    stats_ = RenderStats{};
    // A window may report no size, for instance while minimised, and a buffer needs at least one
    // pixel.
    const int screenW = std::max(Screen::Get().width, 1), screenH = std::max(Screen::Get().height, 1);
    const QualityLevel& q = QualitySettings::current();
    // Adding 0.5 rounds to the nearest pixel: a width of 1366 at scale 0.75 is 1024.5 and becomes
    // 1025.
    const int bufW = std::max(1, int(float(screenW) * q.renderScale + 0.5f));
    const int bufH = std::max(1, int(float(screenH) * q.renderScale + 0.5f));
    EnsureSceneBuffer(bufW, bufH, q.msaaSamples);
    EnsureShadowMap(q.shadowMapSize);

    builder_.Build(frame_, {bufW, bufH});
    // Freed before anything is drawn, so this frame's new meshes can take the slots. The mesh data
    // must still exist here, because ReleaseMesh reads and clears its handle.
    for (const MeshData* m : frame_.retired) ReleaseMesh(m);

    // Every copy of every pass goes up in one buffer; each draw points into it.
    const size_t bytes = frame_.instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (bytes > instanceCapacity_) {
        // Growing to at least double keeps reallocation rare. With 10000 bytes held, a need for
        // 12000 gives 20000, and a need for 50000 gives exactly that.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Fresh storage of the same size lets the driver keep the old block for draws still under
        // way, so the upload below need not wait for them.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frame_.instances.data());

    // The passes count on this starting state, and work done between frames may have left
    // something else. Depth writing also has to be on for a depth clear to have any effect.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    // The order lets each picture be read only by a later pass with other work between: the
    // shadow map is drawn first and read by the screen's cameras; the render targets (the
    // minimap, and its picture of the level when that is drawn again) come between and read no
    // shadow map; the UI reads the minimap last.
    if (frame_.shadow.enabled && shadow_.size) DrawShadow();

    // The target passes add to the common draw count, so their share is the difference before and
    // after.
    const int beforeTargets = stats_.drawCalls;
    for (const CameraPass& p : frame_.passes)
        if (p.target) DrawPass(p, 0, 0);
    stats_.targetDraws = stats_.drawCalls - beforeTargets;

    // The screen's cameras draw into the scene buffer, at the quality level's scale.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.samples ? scene_.msFbo : scene_.fbo);
    glViewport(0, 0, bufW, bufH);
    // Clears obey the scissor, so it is off here. That way the parts of the screen that no camera
    // covers turn black and do not keep the last frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& p : frame_.passes)
        if (!p.target) DrawPass(p, bufW, bufH);
    // Averages the samples of each pixel into the plain colour texture. OpenGL ES requires equal
    // source and destination rectangles for this, so any scaling is left to Present.
    if (scene_.samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
        glBlitFramebuffer(0, 0, bufW, bufH, 0, 0, bufW, bufH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Blur works on the resolved picture, so it follows the copy above. The UI comes after both,
    // drawn straight to the window at full size, and is neither blurred nor scaled.
    ApplyMotionBlur();
    Present(screenW, screenH);
    DrawUi(screenW, screenH);

    for (const CameraPass& p : frame_.passes) {
        stats_.cameras++;
        stats_.visibleRenderers += p.visible;
    }
    stats_.shadowCasters = frame_.shadow.casters;
    glBindVertexArray(0);
}

void GlRenderSystem::DrawShadow() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glViewport(0, 0, shadow_.size, shadow_.size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides: planes and quads cast too, whichever way they face the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that a lit
    // surface does not shade itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_["uViewProj"], 1, GL_FALSE, glm::value_ptr(frame_.shadow.viewProj));
    for (const DrawBatch& b : frame_.shadow.batches) {
        const GpuMesh& m = MeshFor(b.mesh);
        BindInstances(m, b.first);
        // An indexCount of 0 means the whole mesh; any other value draws only that many indices
        // from the start.
        const GLsizei indices = b.indexCount ? GLsizei(b.indexCount) : m.indexCount;
        glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        stats_.drawCalls++;
        stats_.triangles += indices / 3 * int(b.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one camera into its own render target, or into its part of the scene buffer. The size
// passed in counts only for the second case, as a target brings its own.
void GlRenderSystem::DrawPass(const CameraPass& pass, int bufW, int bufH) {
    glm::ivec4 vp;
    glm::mat4 viewProj = pass.viewProj;
    if (pass.target) {
        TargetGl* rt = TargetFor(pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo);
        bufW = rt->w;
        bufH = rt->h;
        // Drawn upside down, so that the picture is top row first like every other texture and
        // the UI shows it the right way up. The flip also turns the winding round.
        viewProj = glm::scale(glm::mat4(1), glm::vec3(1, -1, 1)) * viewProj;
        glFrontFace(GL_CCW);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.samples ? scene_.msFbo : scene_.fbo);
        // Our camera space is left-handed (x right, y up, z forward), so outward faces wind
        // clockwise on screen.
        glFrontFace(GL_CW);
    }
    const glm::vec4 r = pass.rect;
    // The edges are rounded, not the width, so neighbouring views meet without a gap: on 801
    // pixels the left half runs 0 to 401 and the right half 401 to 801. For a target the rectangle
    // is flipped as well: y 0 with height 0.25 on 256 rows covers rows 192 to 256.
    const int x0 = int(r.x * float(bufW) + 0.5f), y0 = int((pass.target ? 1 - r.y - r.w : r.y) * float(bufH) + 0.5f);
    const int x1 = int(std::min(r.x + r.z, 1.0f) * float(bufW) + 0.5f);
    const int y1 = int((pass.target ? 1 - r.y : std::min(r.y + r.w, 1.0f)) * float(bufH) + 0.5f);
    vp = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport does not limit glClear. Without the scissor, each camera would wipe the views
    // drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    // A sky camera leaves colour alone because the sky will fill every pixel that nothing solid
    // covers. Depth keeps the picture below but lets this camera draw over it, and Nothing keeps
    // the old depth too, so earlier objects can still hide new ones.
    switch (pass.clear) {
        case Camera::Clear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::Clear::Color:
            glClearColor(pass.clearColor.x, pass.clearColor.y, pass.clearColor.z, pass.clearColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::Clear::Nothing: break;
    }
    // The sky goes behind the solid world but is drawn after it, only where nothing stands (its
    // depth is the far plane's), so its pixels under houses and road are never shaded; what is
    // blended goes over both.
    DrawBatches(pass, viewProj, 0, pass.opaqueBatches);
    if (pass.clear == Camera::Clear::Sky) DrawSky(pass, viewProj, vp);
    DrawBatches(pass, viewProj, pass.opaqueBatches, pass.batches.size());
    glDisable(GL_SCISSOR_TEST);
}

// Takes the same matrix as the batches, flip included, so its inverse fits what was drawn.
// frame_.sky must not be null here.
void GlRenderSystem::DrawSky(const CameraPass& pass, const glm::mat4& viewProj, const glm::ivec4& vp) {
    const Sky& sky = *frame_.sky;
    const Texture* tex = sky.texture.get();
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform4f(sky_["uViewport"], float(vp.x), float(vp.y), float(vp.z), float(vp.w));
    glUniform3fv(sky_["uEye"], 1, glm::value_ptr(pass.eye));
    glUniform4fv(sky_["uTop"], 1, glm::value_ptr(sky.topColor));
    glUniform4fv(sky_["uHorizon"], 1, glm::value_ptr(sky.horizonColor));
    glUniform4fv(sky_["uBottom"], 1, glm::value_ptr(sky.bottomColor));
    glUniform4fv(sky_["uTint"], 1, glm::value_ptr(sky.tint));
    // The flag picks panorama or gradient. With no picture TextureFor gives the white pixel, so
    // the sampler still has a complete texture bound.
    glUniform1i(sky_["uHasTex"], tex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.drawCalls++;
    stats_.triangles++;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws the batches in [from, to). DrawPass calls it once for the solid ones and once for the
// blended ones, with the sky in between, so the lights and fog are set again each time.
void GlRenderSystem::DrawBatches(const CameraPass& pass, const glm::mat4& viewProj, size_t from, size_t to) {
    if (from >= to) return;
    const bool shadows = pass.shadows && frame_.shadow.enabled && shadow_.size > 0;
    // The lamps are packed for the shader, three vec4 each. pass.lamps must hold no more than
    // kMaxLampsPerCamera, the size of these arrays.
    glm::vec4 pos[kMaxLampsPerCamera], col[kMaxLampsPerCamera], dir[kMaxLampsPerCamera];
    const int lamps = int(pass.lamps.size());
    for (int i = 0; i < lamps; ++i) {
        const LightData& l = pass.lamps[size_t(i)];
        // The fourth components carry the range, a 1 or 0 for spot or not, and the cosine of the
        // outer cone angle.
        pos[i] = glm::vec4(l.position, l.range);
        col[i] = glm::vec4(l.color, l.spot ? 1.0f : 0.0f);
        dir[i] = glm::vec4(glm::normalize(l.direction), l.cosOuter);
    }
    // Both programs take the pass's light and fog; each batch then picks the one it needs.
    for (Program* p : {&mesh_, &meshTextured_}) {
        Program& prog = *p;
        glUseProgram(prog.id());
        glUniformMatrix4fv(prog["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(prog["uEye"], 1, glm::value_ptr(pass.eye));
        glUniform2f(prog["uFog"], pass.fogStart, pass.fogEnd);
        glUniform3fv(prog["uFogColor"], 1, glm::value_ptr(pass.fogColor));
        glUniform3fv(prog["uAmbient"], 1, glm::value_ptr(frame_.ambient));
        glUniform3fv(prog["uSunDir"], 1, glm::value_ptr(frame_.sunDirection));
        glUniform3fv(prog["uSunColor"], 1, glm::value_ptr(frame_.sunColor));
        glUniform1i(prog["uShadowOn"], shadows ? 1 : 0);
        glUniformMatrix4fv(prog["uShadowVP"], 1, GL_FALSE, glm::value_ptr(frame_.shadow.viewProj));
        // One shadow texel as a share of the map: 1/1024 at size 1024. Without shadows it is 0,
        // which avoids dividing by a size of 0.
        glUniform1f(prog["uShadowTexel"], shadows ? 1.0f / float(shadow_.size) : 0.0f);
        glUniform1f(prog["uShadowBias"], frame_.shadow.texelDepth);
        glUniform1i(prog["uLampCount"], lamps);
        if (lamps) {
            glUniform4fv(prog["uLampPos[0]"], lamps, glm::value_ptr(pos[0]));
            glUniform4fv(prog["uLampColor[0]"], lamps, glm::value_ptr(col[0]));
            glUniform4fv(prog["uLampDir[0]"], lamps, glm::value_ptr(dir[0]));
        }
    }
    // Unit 0 is made active again at the end because the loop below binds pictures on the active
    // unit, and would otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_.depth : 0);
    glActiveTexture(GL_TEXTURE0);

    Program* used = nullptr;
    for (size_t i = from; i < to; ++i) {
        const DrawBatch& b = pass.batches[i];
        // True once, at the first blended batch. With 5 solid batches the first call stops before
        // 5 and never gets here, and the second call starts at 5 and switches at once.
        if (i == std::max(pass.opaqueBatches, from)) {
            // Glass, water and icons: blended over what is already there, leaving depth alone.
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque background stays opaque: glass of alpha
            // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75. This
            // matters in a render target, whose alpha is used when the UI blends it.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (i < pass.opaqueBatches)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // Most of the world has no picture: its program samples none (on a software GPU every
        // sample costs, white or not).
        Program& prog = b.texture ? meshTextured_ : mesh_;
        if (used != &prog) glUseProgram(prog.id());
        used = &prog;
        const GpuMesh& m = MeshFor(b.mesh);
        glUniform4fv(prog["uColor"], 1, glm::value_ptr(b.color));
        glUniform3fv(prog["uEmission"], 1, glm::value_ptr(b.emission));
        glUniform1i(prog["uLit"], b.lit ? 1 : 0);
        glUniform1i(prog["uReceive"], b.receiveShadows ? 1 : 0);
        if (b.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        // Comes after MeshFor, which leaves no vertex array bound when it uploads.
        BindInstances(m, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        stats_.drawCalls++;
        stats_.batches++;
        stats_.triangles += m.indexCount / 3 * int(b.count);
    }
    // Depth writing has to be back on before the next pass, or its depth clear would do nothing.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Covers the current viewport with a single triangle. The caller chooses the framebuffer, viewport
// and blending, and alpha mixes with what is below only while blending is on.
void GlRenderSystem::Blit(GLuint texture, float alpha, glm::vec4 uvRect) {
    glUseProgram(blit_.id());
    glUniform1f(blit_["uAlpha"], alpha);
    glUniform4fv(blit_["uUvRect"], 1, glm::value_ptr(uvRect));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.drawCalls++;
}

// With a share of 0.6, a new frame counts for 0.4 now, 0.24 in the next frame and 0.144 in the one
// after, because the history copied at the end already contains the blend.
void GlRenderSystem::ApplyMotionBlur() {
    bool any = false;
    for (const CameraPass& p : frame_.passes) any = any || (!p.target && p.motionBlur > 0);
    if (!any) {
        // Without this, turning blur on again later would mix in a frame from long ago.
        scene_.historyValid = false;
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The first blurred frame has nothing to mix with and is only copied to the history below.
    if (scene_.historyValid) {
        // The last frame laid over this one at the blur's share: a running average that smears
        // what moves.
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        for (const CameraPass& p : frame_.passes) {
            if (p.target || p.motionBlur <= 0) continue;
            const int x = int(p.rect.x * float(scene_.w)), y = int(p.rect.y * float(scene_.h));
            const int w = int(p.rect.z * float(scene_.w) + 0.5f), h = int(p.rect.w * float(scene_.h) + 0.5f);
            // The viewport spans the whole buffer so that each history pixel lands on its own
            // place; the scissor alone confines the blur to this camera's part.
            glViewport(0, 0, scene_.w, scene_.h);
            glScissor(x, y, w, h);
            Blit(scene_.history, p.motionBlur);
        }
        // glBlitFramebuffer obeys the scissor as well. Left on, it would limit the copy below to
        // the last camera's part.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.historyFbo);
    glBlitFramebuffer(0, 0, scene_.w, scene_.h, 0, 0, scene_.w, scene_.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    scene_.historyValid = true;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// At equal sizes the pixels are copied unchanged. Otherwise, as with 1440 x 810 going to 1920 x
// 1080, a filtered draw stretches them.
void GlRenderSystem::Present(int screenW, int screenH) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW, screenH);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (scene_.w == screenW && scene_.h == screenH) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
        glBlitFramebuffer(0, 0, screenW, screenH, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Sets the read side back to the window too, so that a later pixel read takes the screen
        // and not the scene buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        Blit(scene_.color, 1.0f);  // a smaller picture stretched to the screen, filtered
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderSystem::DrawUi(int screenW, int screenH) {
    std::vector<const UiDrawList*> lists;
    for (const UiDrawList* l : overlay())
        if (l && !l->cmds.empty()) lists.push_back(l);
    if (lists.empty()) return;
    // A stable sort keeps canvases of equal order as they were submitted, so the later one stays
    // on top.
    std::stable_sort(lists.begin(), lists.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    // Every canvas goes up in one buffer, and a command that carries on where the one before it
    // (of this canvas or the one below) stopped, with the same picture and clip, joins its draw.
    uiVertices_.clear();
    uiIndices_.clear();
    uiCmds_.clear();
    for (const UiDrawList* l : lists) {
        // Each canvas counts its vertices and indices from 0, so both are shifted. After a canvas
        // with 8 vertices and 12 indices, the next one's index 0 becomes 8 and its first command
        // starts at 12.
        const auto base = uint32_t(uiVertices_.size()), firstIndex = uint32_t(uiIndices_.size());
        uiVertices_.insert(uiVertices_.end(), l->vertices.begin(), l->vertices.end());
        for (uint32_t i : l->indices) uiIndices_.push_back(i + base);
        for (const UiDrawCmd& c : l->cmds) {
            // The sum is made in size_t so that it cannot wrap round at 32 bits and slip past the
            // test. A command reaching beyond its own list is left out.
            if (c.indexCount == 0 || size_t(c.firstIndex) + c.indexCount > l->indices.size()) continue;
            if (c.clip.z >= 0 && (c.clip.z == 0 || c.clip.w <= 0)) continue;  // clipped away entirely
            UiDrawCmd at = c;
            at.firstIndex += firstIndex;
            if (!uiCmds_.empty()) {
                UiDrawCmd& last = uiCmds_.back();
                if (last.texture == at.texture && last.alphaOnly == at.alphaOnly &&
                    ((last.clip.z < 0 && at.clip.z < 0) || last.clip == at.clip) &&
                    last.firstIndex + last.indexCount == at.firstIndex) {
                    // Only the command just before is tried, so the painting order never changes.
                    // A run of 12 indices from 0 followed by 6 from 12 becomes one run of 18.
                    last.indexCount += at.indexCount;
                    continue;
                }
            }
            uiCmds_.push_back(at);
        }
    }
    if (uiCmds_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW, screenH);
    // No depth test: what is drawn later simply covers what came before, which is why the order of
    // the commands matters.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id());
    glUniform2f(ui_["uScreen"], float(screenW), float(screenH));
    const GLint uAlphaOnly = ui_["uAlphaOnly"];
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIndices_.size() * sizeof(uint32_t)), uiIndices_.data(), GL_STREAM_DRAW);
    for (const UiDrawCmd& c : uiCmds_) {
        if (c.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom, while clips count from the top: on a 1080
            // high screen, y 100 with height 50 gives 1080 - 100 - 50 = 930.
            glScissor(c.clip.x, screenH - c.clip.y - c.clip.w, c.clip.z, c.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
        glBindVertexArray(uiVao_);  // a texture upload may have bound another array
        glUniform1i(uAlphaOnly, c.alphaOnly ? 1 : 0);
        // The start is given in bytes: index 12 is 48 bytes in.
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        stats_.drawCalls++;
        stats_.uiCommands++;
        stats_.triangles += int(c.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// The rr:: is needed, because the bare name would find this method and call it again without end.
bool GlRenderSystem::SaveScreenshot(const std::string& pngPath) { return rr::SaveScreenshot(pngPath); }

}  // namespace rr::gl
