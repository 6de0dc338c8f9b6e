#pragma once
// The renderer's GLSL ES 3.00 programs, kept as source here so the game needs no shader files.
namespace rr::gl {

// Lit or unlit world geometry, instanced: a model matrix and a tint per copy, times a colour per
// vertex (a merged mesh's parts keep their own; white otherwise). Normals go
// through the cofactor of the model matrix, so stretched boxes still shade right.
inline constexpr const char* kMeshVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadowVP;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec4 vShadow;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 c0 = m[0].xyz, c1 = m[1].xyz, c2 = m[2].xyz;
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = cof * aNormal * (det < 0.0 ? -1.0 : 1.0);
    vWorld = w.xyz;
    vUv = aUv;
    vTint = aTint * aColor;
    vShadow = uShadowVP * w;
    gl_Position = uViewProj * w;
}
)";

// uSunDir points away from the sun, hence the negations. Shadow bias grows from one to four times
// uShadowBias as the surface turns edge-on to the light; points outside the map count as lit. Each
// lamp packs its range in uLampPos.w, which must not be zero, a spot flag in uLampColor.w and the
// cosine of the cone's edge in uLampDir.w. At distance 5 with range 10, falloff is 0.5 squared,
// 0.25; an edge cosine of 0.8 reaches full strength at 0.85. Emission is added after lighting, so
// it glows in the dark, but before fog, which still hides it.
inline constexpr const char* kMeshFS = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
#define MAX_LAMPS 8
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uReceive;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform int uLampCount;
uniform vec4 uLampPos[MAX_LAMPS];
uniform vec4 uLampColor[MAX_LAMPS];
uniform vec4 uLampDir[MAX_LAMPS];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec4 vShadow;
out vec4 fragColor;

float sunShadow(vec3 n) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0);
    float ref = p.z - uShadowBias * (1.0 + 3.0 * slope);
    float s = 0.0;
    s += texture(uShadow, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, ref));
    s += texture(uShadow, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, ref));
    s += texture(uShadow, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, ref));
    s += texture(uShadow, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, ref));
    return s * 0.25;
}

void main() {
#ifdef TEXTURED
    vec4 base = uColor * vTint * texture(uTex, vUv);
#else
    vec4 base = uColor * vTint;
#endif
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float sh = (uShadowOn == 1 && uReceive == 1) ? sunShadow(n) : 1.0;
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0) * sh;
        for (int i = 0; i < MAX_LAMPS; ++i) {
            if (i >= uLampCount) break;
            vec3 toLamp = uLampPos[i].xyz - vWorld;
            float d = length(toLamp);
            vec3 l = toLamp / max(d, 1e-4);
            float fall = clamp(1.0 - d / uLampPos[i].w, 0.0, 1.0);
            float k = max(dot(n, l), 0.0) * fall * fall;
            if (uLampColor[i].w > 0.5) {
                float c = dot(-l, uLampDir[i].xyz);
                k *= smoothstep(uLampDir[i].w, mix(uLampDir[i].w, 1.0, 0.25), c);
            }
            light += uLampColor[i].rgb * k;
        }
        rgb *= light;
    }
    rgb += uEmission;
    float f = clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, f), base.a);
}
)";

// Depth only, for the sun's shadow map.
inline constexpr const char* kDepthVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0); }
)";

// The body is empty because the rasteriser writes depth from gl_Position by itself, yet an ES
// program will not link without a fragment stage. For the lookups in kMeshFS to line up, the
// uViewProj given to this pass has to be the matrix kMeshVS receives as uShadowVP.
inline constexpr const char* kDepthFS = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A triangle that covers the viewport, from the vertex number alone.
inline constexpr const char* kFullscreenVS = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky's triangle covers the screen at the far plane's depth, so a depth test keeps it off
// every pixel something solid already covers.
inline constexpr const char* kSkyVS = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky behind everything: the view direction of each pixel picks the gradient colour or the
// panorama texel.
inline constexpr const char* kSkyFS = R"(#version 300 es
precision highp float;
uniform mat4 uInvViewProj;
uniform vec4 uViewport;
uniform vec3 uEye;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec4 c;
    if (uHasTex == 1) {
        float u = atan(d.x, d.z) / 6.2831853 + 0.5;
        float v = acos(clamp(d.y, -1.0, 1.0)) / 3.1415927;
        c = texture(uTex, vec2(u, v)) * uTint;
    } else if (d.y >= 0.0) {
        c = mix(uHorizon, uTop, sqrt(d.y));
    } else {
        c = mix(uHorizon, uBottom, sqrt(-d.y));
    }
    fragColor = vec4(c.rgb, 1.0);
}
)";

// Copies a picture, at a given opacity (the motion blur lays the last frame over this one).
inline constexpr const char* kBlitFS = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform float uAlpha;
uniform vec4 uUvRect;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, uUvRect.xy + vUv * uUvRect.zw).rgb, uAlpha); }
)";

// The UI: pixel positions from the top-left, straight-alpha colours, optional coverage textures.
inline constexpr const char* kUiVS = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor.abgr;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With uAlphaOnly at 1 the texture supplies just coverage: a red vertex at alpha 0.5 over a texel
// of alpha 0.5 gives red at 0.25, and the texel's own colour is ignored. Otherwise colour and
// texel multiply channel by channel. The result's rgb is not scaled by its alpha, so the blend
// state has to do that. By this point kUiVS has reversed aColor into rgba order and flipped y, so
// pixel row 0 sits at clip y = 1.
inline constexpr const char* kUiFS = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform int uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

}  // namespace rr::gl
