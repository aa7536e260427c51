#pragma once

#include <cstdint>

// The records and state names of our fixed-function device (platform/device/RenderDevice.h).
// It keeps the conventions of the Windows device the Direct3D renderer was written for: row
// vectors (v' = v · M), left-handed view space looking along +z, depth 0..1 after projection,
// clockwise front faces, colours packed as 0xAARRGGBB, a directional light shining along its
// direction.
namespace platform {

// Sixteen floats, row-major for row vectors: elements 12-14 are the translation.
struct DeviceMatrix {
  float m[16] = {};
};

struct DeviceVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct DeviceColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

enum class DeviceLightType { Point = 1, Spot = 2, Directional = 3 };

// Only directional lights are carried out; the other fields are kept for the caller.
struct DeviceLight {
  DeviceLightType type = DeviceLightType::Directional;
  DeviceColor diffuse;
  DeviceColor specular;
  DeviceColor ambient;
  DeviceVector position;
  DeviceVector direction;  // the direction the light shines in, world space
  float range = 0.0f;
  float falloff = 0.0f;
  float attenuation0 = 0.0f;
  float attenuation1 = 0.0f;
  float attenuation2 = 0.0f;
  float innerAngle = 0.0f;
  float outerAngle = 0.0f;
};

struct DeviceMaterial {
  DeviceColor diffuse;
  DeviceColor ambient;
  DeviceColor specular;
  DeviceColor emissive;
  float power = 0.0f;
};

enum class TransformKind { World, View, Projection, Texture0, Texture1, Count };

// Render states and their values. Defaults: depth test on, depth writes on, lighting on, no
// alpha test (function always), no blending (one, zero), solid fill, counter-clockwise faces
// culled, global ambient 0, no specular highlights.
enum class RenderState {
  DepthEnable,
  DepthWriteEnable,
  Lighting,
  AlphaTestEnable,
  AlphaFunction,   // a CompareFunction
  AlphaReference,  // 0..255
  AlphaBlendEnable,
  SourceBlend,       // a BlendFactor
  DestinationBlend,  // a BlendFactor
  FillMode,          // a FillMode
  CullMode,          // a CullMode
  Ambient,           // packed ARGB
  SpecularEnable,
  Count
};

enum class CompareFunction : std::uint32_t {
  Never,
  Less,
  Equal,
  LessEqual,
  Greater,
  NotEqual,
  GreaterEqual,
  Always
};
enum class BlendFactor : std::uint32_t {
  Zero,
  One,
  SourceColor,
  InverseSourceColor,
  SourceAlpha,
  InverseSourceAlpha,
  DestinationAlpha,
  InverseDestinationAlpha
};
enum class FillMode : std::uint32_t { Point, Wireframe, Solid };
// Which winding is culled: Clockwise culls faces wound clockwise on screen.
enum class CullMode : std::uint32_t { None, Clockwise, CounterClockwise };

enum class SamplerState { MinFilter, MagFilter, MipFilter, Count };
enum class TextureFilter : std::uint32_t { None, Point, Linear };

// Texture-stage states. Stage 0 starts with colour modulate and alpha select-texture; the
// other stages start disabled. Coordinate index: the coordinate set, or'ed with
// kCoordinateSphereMap to generate sphere-map coordinates instead.
enum class StageState {
  ColorOperation,  // a StageOperation
  AlphaOperation,  // a StageOperation
  CoordinateIndex,
  TransformFlags,  // a TextureTransform
  Count
};
// The first argument of every stage is its texture, the second the colour coming from the stage
// before (the lit or vertex colour for stage 0).
enum class StageOperation : std::uint32_t { Disable, SelectTexture, SelectCurrent, Modulate };
enum class TextureTransform : std::uint32_t { Disable, Count2 = 2 };
constexpr std::uint32_t kCoordinateSphereMap = 0x10000;

// Vertex layout bits. Vertices are laid out as position (3 floats), normal (3 floats), diffuse
// colour (one packed ARGB value), then the texture coordinate sets (2 floats each).
enum VertexLayoutBits : std::uint32_t {
  kLayoutPosition = 0x1,
  kLayoutNormal = 0x2,
  kLayoutDiffuse = 0x4,
  kLayoutTextureSetShift = 8,  // the number of texture sets, 0..8, sits in bits 8-11
};
constexpr std::uint32_t LayoutWithTextureSets(std::uint32_t layout, int sets) {
  return layout | (static_cast<std::uint32_t>(sets) << kLayoutTextureSetShift);
}
constexpr int TextureSetsOf(std::uint32_t layout) {
  return static_cast<int>((layout >> kLayoutTextureSetShift) & 0xF);
}
// Bytes of one vertex of this layout.
int VertexLayoutSize(std::uint32_t layout);

enum class PrimitiveType {
  PointList,
  LineList,
  LineStrip,
  TriangleList,
  TriangleStrip,
  TriangleFan
};

// Vertices (or indices) that make `primitives` primitives of this type.
int VerticesForPrimitives(PrimitiveType type, int primitives);

constexpr int kMaxDeviceLights = 8;
constexpr int kMaxTextureStages = 2;

}  // namespace platform
