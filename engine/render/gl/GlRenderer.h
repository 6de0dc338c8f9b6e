#pragma once
// The OpenGL ES 3.0 back-end. Needs a current GL ES 3.0 context (the window's, or an offscreen
// one on Mesa) for its whole life.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"

namespace rr::gl {

/// A linked program with its uniform locations looked up once.
class Program {
public:
    bool Build(const char* vs, const char* fs, const char* label);
    void Destroy();
    /// Forgets the program without deleting it (its context is gone).
    void Forget();
    GLint operator[](const char* uniform);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

class GlRenderSystem : public RenderSystem {
public:
    GlRenderSystem() = default;
    ~GlRenderSystem() override;
    /// Makes the programs and buffers; false (with a log line) without a usable context.
    bool Init();

    bool SaveScreenshot(const std::string& pngPath) override;
    /// Forgets every GL name (they died with the old context) and runs Init on the current one;
    /// meshes, pictures and targets upload again when they are next drawn.
    bool RebuildGpu() override;

    /// What the quality level made of the buffers (tests and benchmarks).
    int shadowMapSize() const { return shadow_.size; }
    glm::ivec2 sceneBufferSize() const { return {scene_.w, scene_.h}; }
    int msaaSamples() const { return scene_.samples; }
    /// The CPU side of the last frame.
    const FrameData& lastFrame() const { return frame_; }

protected:
    void DrawFrame() override;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0, cbo = 0;
        GLsizei indexCount = 0;
        const MeshData* source = nullptr;
    };
    struct TargetGl {
        GLuint fbo = 0, depth = 0;
        int w = 0, h = 0;
    };
    struct SceneBuffer {
        int w = 0, h = 0, samples = 0;
        GLuint fbo = 0, color = 0, depth = 0;          // resolved picture, sampled to present
        GLuint msFbo = 0, msColor = 0, msDepth = 0;    // multisampled drawing buffer
        GLuint historyFbo = 0, history = 0;            // last frame, for the motion blur
        bool historyValid = false;
    };
    struct ShadowMap {
        int size = 0;
        GLuint fbo = 0, depth = 0;
    };

    const GpuMesh& MeshFor(const MeshData* m);
    void ReleaseMesh(const MeshData* m);
    GLuint TextureFor(const Texture* t);
    TargetGl* TargetFor(const Texture* t);
    void Release(uint32_t handle);
    void DropGpu(bool contextAlive);
    static void ReleaseHook(uint32_t handle);
    void EnsureSceneBuffer(int w, int h, int samples);
    void DestroySceneBuffer();
    void EnsureShadowMap(int size);
    void DrawShadow();
    void DrawPass(const CameraPass& pass, int bufferW, int bufferH);
    void DrawSky(const CameraPass& pass, const glm::mat4& viewProj, const glm::ivec4& vp);
    /// Draws batches [from, to) of the pass; those from its first transparent one blend.
    void DrawBatches(const CameraPass& pass, const glm::mat4& viewProj, size_t from, size_t to);
    void BindInstances(const GpuMesh& mesh, uint32_t first);
    void ApplyMotionBlur();
    void Present(int screenW, int screenH);
    void DrawUi(int screenW, int screenH);
    void Blit(GLuint texture, float alpha, glm::vec4 uvRect = {0, 0, 1, 1});

    bool ready_ = false;
    Program mesh_, meshTextured_, depth_, sky_, blit_, ui_;
    GLuint emptyVao_ = 0, instanceVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, white_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<GpuMesh> meshes_;       // slot + 1 is a mesh's gpuHandle; a free slot has no source
    std::vector<uint32_t> freeMeshes_;
    std::unordered_map<uint32_t, const Texture*> textures_;  // GL name -> texture it belongs to
    std::unordered_map<uint32_t, TargetGl> targets_;         // by colour texture GL name
    SceneBuffer scene_;
    ShadowMap shadow_;
    int maxSamples_ = 0;
    std::vector<UiVertex> uiVertices_;  // every canvas of the frame, one after another
    std::vector<uint32_t> uiIndices_;
    std::vector<UiDrawCmd> uiCmds_;
    FrameBuilder builder_;
    FrameData frame_;
    static inline GlRenderSystem* current_ = nullptr;
};

}  // namespace rr::gl
