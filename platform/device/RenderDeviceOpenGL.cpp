// Carries the device's state out on the window's OpenGL context at every draw call.
//
// The device's matrices are for row vectors; read by OpenGL as column-major they are already
// the transposed matrices OpenGL wants, so the model-view matrix is view then world and the
// projection needs only one change: the device's clip depth 0..w becomes OpenGL's -w..w.

#include <GL/gl.h>

#include "platform/Window.h"
#include "platform/device/RenderDevice.h"

namespace platform {

namespace {

template <typename Enum>
std::size_t Index(Enum value) {
  return static_cast<std::size_t>(value);
}

void Set(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void SetColor(GLfloat out[4], const DeviceColor& color) {
  out[0] = color.r;
  out[1] = color.g;
  out[2] = color.b;
  out[3] = color.a;
}

// 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128 / 255, about 0.5: alpha sits in the top
// byte but goes last in the output.
void UnpackColor(std::uint32_t argb, GLfloat out[4]) {
  out[0] = ((argb >> 16) & 0xFF) / 255.0f;
  out[1] = ((argb >> 8) & 0xFF) / 255.0f;
  out[2] = (argb & 0xFF) / 255.0f;
  out[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

// The table follows the order of CompareFunction, so LessEqual, 3, picks GL_LEQUAL; the two must
// be changed together. An unknown value lets every fragment pass.
GLenum CompareOf(std::uint32_t function) {
  static const GLenum kFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return function < 8 ? kFunctions[function] : GL_ALWAYS;
}

// Indexed by BlendFactor in the same way: InverseSourceAlpha, 5, picks GL_ONE_MINUS_SRC_ALPHA.
GLenum BlendOf(std::uint32_t factor) {
  static const GLenum kFactors[] = {GL_ZERO,      GL_ONE,
                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
  return factor < 8 ? kFactors[factor] : GL_ONE;
}

GLenum ModeOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList:
      return GL_POINTS;
    case PrimitiveType::LineList:
      return GL_LINES;
    case PrimitiveType::LineStrip:
      return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
      return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
      return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
      return GL_TRIANGLE_FAN;
  }
  return GL_POINTS;
}

// OpenGL keeps the filter within a mip level and the one between levels in a single value, so two
// device states are merged: Linear with mip Point gives GL_LINEAR_MIPMAP_NEAREST. With mip None or
// an unknown value only the full-size level is read.
GLint MinificationOf(std::uint32_t minFilter, std::uint32_t mipFilter) {
  const bool linear = minFilter == static_cast<std::uint32_t>(TextureFilter::Linear);
  switch (static_cast<TextureFilter>(mipFilter)) {
    case TextureFilter::Point:
      return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Linear:
      return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
      return linear ? GL_LINEAR : GL_NEAREST;
  }
}

// One operation of a stage as an OpenGL combiner: function and its two sources.
void SetCombiner(GLenum function, GLenum source0, GLenum source1, StageOperation operation) {
  switch (operation) {
    case StageOperation::SelectTexture:
      // GL_REPLACE reads source 0 only, so source 1 may keep an old value.
      glTexEnvi(GL_TEXTURE_ENV, function, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, source0, GL_TEXTURE);
      break;
    case StageOperation::Modulate:
      glTexEnvi(GL_TEXTURE_ENV, function, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, source0, GL_TEXTURE);
      glTexEnvi(GL_TEXTURE_ENV, source1, GL_PREVIOUS);
      break;
    default:  // the colour from the stage before passes through
      glTexEnvi(GL_TEXTURE_ENV, function, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, source0, GL_PREVIOUS);
      break;
  }
}

// OpenGL multiplies (s, t, 0, 1) by its texture matrix; the device multiplies (u, v, 1) by the
// stage's matrix as a row vector, so its third row is the translation.
void LoadTextureMatrix(const DeviceMatrix& d) {
  // The result is s = u · m[0] + v · m[4] + m[8] and t = u · m[1] + v · m[5] + m[9]: with unit
  // scale and m[8] = 0.25, u = 0.5 becomes 0.75. An offset in elements 12 and 13 has no effect.
  GLfloat t[16] = {};
  t[0] = d.m[0];
  t[4] = d.m[4];
  t[12] = d.m[8];
  t[1] = d.m[1];
  t[5] = d.m[5];
  t[13] = d.m[9];
  t[15] = 1.0f;
  // The texture matrix belongs to the active texture unit, so the caller must have selected the
  // stage's unit before.
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(t);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

// Without a fixed size the window is asked on each call, so viewport and reads follow its current
// client size.
int RenderDevice::BackBufferWidth() const {
  return m_Parameters.backBufferWidth > 0 ? m_Parameters.backBufferWidth
                                          : m_Window->GetClientWidth();
}

int RenderDevice::BackBufferHeight() const {
  return m_Parameters.backBufferHeight > 0 ? m_Parameters.backBufferHeight
                                           : m_Window->GetClientHeight();
}

void RenderDevice::Clear(std::uint32_t color, float depth, std::uint32_t stencil) {
  m_Window->MakeGLContextCurrent();
  glViewport(0, 0, BackBufferWidth(), BackBufferHeight());
  // glClear obeys the scissor box and the write masks, so these are opened first; otherwise a last
  // draw with DepthWriteEnable at 0 would leave the old depth standing.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  GLfloat rgba[4];
  UnpackColor(color, rgba);
  glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
  glClearDepth(depth);
  // Only the low 8 bits count, to fit the 8-bit stencil: 0x1FF clears to 255.
  glClearStencil(static_cast<GLint>(stencil & 0xFF));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderDevice::Present() {
  m_Window->Present();
}

// Reads from whichever context is current; unlike Clear it does not switch to the window's own. A
// pure red pixel comes back as 0x00FF0000.
std::uint32_t RenderDevice::ReadPixel(int x, int y) const {
  GLubyte rgb[3] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

void RenderDevice::ReadBackBuffer(std::vector<std::uint8_t>& rgb, int& width, int& height) const {
  width = BackBufferWidth();
  height = BackBufferHeight();
  // A side of 0 or less gives an empty vector, while width and height still report the size that
  // was found.
  rgb.resize(std::size_t(width > 0 ? width : 0) * std::size_t(height > 0 ? height : 0) * 3);
  if (rgb.empty()) return;
  // Rows must be packed tightly: 5 pixels take 15 bytes, but OpenGL's default alignment of 4 would
  // start the next row at byte 16 and run past the end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

void RenderDevice::DrawPrimitive(PrimitiveType type, int firstVertex, int primitives) {
  const int count = VerticesForPrimitives(type, primitives);
  // ApplyState runs before the stream is measured, as it rules out a null stream and a stride of
  // 0.
  if (count <= 0 || firstVertex < 0 || !ApplyState(0)) return;
  const std::size_t streamVertices = m_Stream->Size() / static_cast<std::size_t>(m_Stride);
  // Only whole vertices count: 1000 bytes at stride 32 hold 31, so 3 vertices from 28 are drawn
  // and 3 from 29 are not.
  if (std::size_t(firstVertex) + std::size_t(count) > streamVertices) return;
  glDrawArrays(ModeOf(type), firstVertex, count);
}

// The caller's vertex count is not used; the range is worked out from the indices themselves.
void RenderDevice::DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int, int firstIndex,
                                        int primitives) {
  const int count = VerticesForPrimitives(type, primitives);
  if (count <= 0 || firstIndex < 0 || baseVertex < 0 || m_Indices == nullptr) return;
  if (std::size_t(firstIndex) + std::size_t(count) > m_Indices->Count()) return;
  if (!ApplyState(baseVertex)) return;
  const std::size_t streamVertices = m_Stream->Size() / static_cast<std::size_t>(m_Stride);
  const std::uint32_t* indices = m_Indices->Data() + firstIndex;
  // Each index is checked before OpenGL reads memory with it, and one bad index drops the whole
  // call. With 31 vertices and a base of 20, index 10 is the last one allowed. The cost grows with
  // the index count, at every draw.
  for (int i = 0; i < count; ++i) {
    if (std::size_t(baseVertex) + indices[i] >= streamVertices) return;
  }
  // The base vertex is not added here: ApplyVertexArrays has already moved the array pointers by
  // it.
  glDrawElements(ModeOf(type), count, GL_UNSIGNED_INT, indices);
}

bool RenderDevice::ApplyState(int baseVertex) {
  if (m_Stream == nullptr || m_Stride <= 0 || !(m_Layout & kLayoutPosition)) return false;
  // A larger stride is accepted and the extra bytes are skipped; with a smaller one neighbouring
  // vertices would overlap.
  if (VertexLayoutSize(m_Layout) > m_Stride) return false;
  m_Window->MakeGLContextCurrent();
  glViewport(0, 0, BackBufferWidth(), BackBufferHeight());
  // Light directions are handed over with the transforms because OpenGL turns them by the matrix
  // current at that moment; ApplyLighting leaves them alone.
  ApplyTransforms();
  ApplyLighting();
  ApplyRasterStates();
  ApplyTextureStages();
  ApplyVertexArrays(baseVertex);
  return true;
}

void RenderDevice::ApplyTransforms() {
  // Column-major, this gives z' = 2z - w and keeps x, y and w: with w = 4, depth 0 becomes -4, 2
  // becomes 0 and 4 stays 4. It is loaded before the projection so that it acts after it.
  static const GLfloat kDepthZeroToOne[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(kDepthZeroToOne);
  glMultMatrixf(GetTransform(TransformKind::Projection).m);
  glMatrixMode(GL_MODELVIEW);
  // Light directions are world vectors: they are given while the model-view holds the view only.
  glLoadMatrixf(GetTransform(TransformKind::View).m);
  for (int i = 0; i < kMaxDeviceLights; ++i) {
    if (!m_LightEnabled[i]) continue;
    const DeviceVector& d = m_Lights[i].direction;
    // OpenGL's directional light is given by the direction towards the light.
    const GLfloat towardsLight[4] = {-d.x, -d.y, -d.z, 0.0f};
    // The fourth component of 0 marks a direction, which the view's translation does not move. A
    // light shining along (0, -1, 0) is given as (0, 1, 0).
    glLightfv(GL_LIGHT0 + i, GL_POSITION, towardsLight);
  }
  // Multiplied in on the vertex side, so a vertex passes through world, then view. Placed above
  // the loop, it would turn the lights along with the object.
  glMultMatrixf(GetTransform(TransformKind::World).m);
}

void RenderDevice::ApplyLighting() {
  const bool lighting = GetRenderState(RenderState::Lighting) != 0;
  Set(GL_LIGHTING, lighting);
  // Unlit draws take their colour from the vertices or the constant white set in
  // ApplyVertexArrays, so lights and material need no update.
  if (!lighting) return;
  GLfloat color[4];
  UnpackColor(GetRenderState(RenderState::Ambient), color);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color);
  // The device's highlights are seen from the eye itself, not from infinitely far away.
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  for (int i = 0; i < kMaxDeviceLights; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    Set(id, m_LightEnabled[i]);
    if (!m_LightEnabled[i]) continue;
    SetColor(color, m_Lights[i].diffuse);
    glLightfv(id, GL_DIFFUSE, color);
    SetColor(color, m_Lights[i].specular);
    glLightfv(id, GL_SPECULAR, color);
    SetColor(color, m_Lights[i].ambient);
    glLightfv(id, GL_AMBIENT, color);
    // A cutoff of 180 degrees means no cone, and the factors 1, 0, 0 mean no fading with distance;
    // the light's own range, angles and attenuation are not read.
    glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
  }
  SetColor(color, m_Material.diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
  SetColor(color, m_Material.ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, color);
  const bool specular = GetRenderState(RenderState::SpecularEnable) != 0;
  // Highlights are turned off by giving a black specular colour, as OpenGL has no separate switch
  // for them.
  SetColor(color, specular ? m_Material.specular : DeviceColor());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, color);
  SetColor(color, m_Material.emissive);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, color);
  // OpenGL accepts exponents from 0 to 128 and rejects others, keeping the previous one; a power
  // of 200 therefore becomes 128.
  const float power = m_Material.power < 0 ? 0 : (m_Material.power > 128 ? 128 : m_Material.power);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, power);
}

void RenderDevice::ApplyRasterStates() {
  // With the test off OpenGL writes no depth either, whatever the mask below says.
  Set(GL_DEPTH_TEST, GetRenderState(RenderState::DepthEnable) != 0);
  // Equal depth passes, so a second pass over the same geometry is not hidden by the first.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GetRenderState(RenderState::DepthWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
  Set(GL_ALPHA_TEST, GetRenderState(RenderState::AlphaTestEnable) != 0);
  // The reference is scaled to 0..1: 128 is compared as 128 / 255, about 0.5.
  glAlphaFunc(CompareOf(GetRenderState(RenderState::AlphaFunction)),
              (GetRenderState(RenderState::AlphaReference) & 0xFF) / 255.0f);
  Set(GL_BLEND, GetRenderState(RenderState::AlphaBlendEnable) != 0);
  glBlendFunc(BlendOf(GetRenderState(RenderState::SourceBlend)),
              BlendOf(GetRenderState(RenderState::DestinationBlend)));
  switch (static_cast<FillMode>(GetRenderState(RenderState::FillMode))) {
    case FillMode::Point:
      glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
      break;
    case FillMode::Wireframe:
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      break;
    default:
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
  }
  // OpenGL's window y grows upwards like the device's view y, so windings on screen agree.
  switch (static_cast<CullMode>(GetRenderState(RenderState::CullMode))) {
    case CullMode::None:
      glDisable(GL_CULL_FACE);
      break;
    // Counter-clockwise faces are declared front, so the back faces that get culled are the
    // clockwise ones. The default case swaps the winding and culls the counter-clockwise ones.
    case CullMode::Clockwise:
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
      glCullFace(GL_BACK);
      break;
    default:
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CW);
      glCullFace(GL_BACK);
      break;
  }
  glShadeModel(GL_SMOOTH);
  // Normals keep the length the model-view matrix leaves them, so a scaling world matrix changes
  // the strength of the lighting.
  glDisable(GL_NORMALIZE);
}

void RenderDevice::ApplyTextureStages() {
  bool previousEnabled = true;
  for (int stage = 0; stage < kMaxTextureStages; ++stage) {
    const auto& states = m_StageStates[stage];
    const auto colorOperation =
        static_cast<StageOperation>(states[Index(StageState::ColorOperation)]);
    // A disabled stage ends the cascade: the stages after it are off too.
    previousEnabled = previousEnabled && colorOperation != StageOperation::Disable;
    const DeviceTexture* texture = m_Textures[stage];
    glActiveTexture(GL_TEXTURE0 + stage);
    // A stage that has an operation but no texture is switched off without ending the cascade; its
    // unit passes the incoming colour on unchanged.
    if (!previousEnabled || texture == nullptr) {
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      continue;
    }
    glEnable(GL_TEXTURE_2D);
    // Binding comes before ApplyFilters, which sets the filters of the bound texture on the active
    // unit.
    glBindTexture(GL_TEXTURE_2D, texture->Name());
    const auto& sampler = m_SamplerStates[stage];
    const bool linearMagnification = sampler[Index(SamplerState::MagFilter)] ==
                                     static_cast<std::uint32_t>(TextureFilter::Linear);
    texture->ApplyFilters(MinificationOf(sampler[Index(SamplerState::MinFilter)],
                                         sampler[Index(SamplerState::MipFilter)]),
                          linearMagnification ? GL_LINEAR : GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    SetCombiner(GL_COMBINE_RGB, GL_SOURCE0_RGB, GL_SOURCE1_RGB, colorOperation);
    auto alphaOperation = static_cast<StageOperation>(states[Index(StageState::AlphaOperation)]);
    SetCombiner(GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, alphaOperation);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);

    const bool sphereMap = (states[Index(StageState::CoordinateIndex)] & kCoordinateSphereMap) != 0;
    if (sphereMap) {
      glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
      glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
    // Given for both outcomes, since a unit would otherwise go on generating coordinates from an
    // earlier draw.
    Set(GL_TEXTURE_GEN_S, sphereMap);
    Set(GL_TEXTURE_GEN_T, sphereMap);
    // The texture matrix also acts on generated sphere-map coordinates, not just on those from the
    // vertices.
    if (states[Index(StageState::TransformFlags)] ==
        static_cast<std::uint32_t>(TextureTransform::Count2)) {
      LoadTextureMatrix(
          GetTransform(stage == 0 ? TransformKind::Texture0 : TransformKind::Texture1));
    } else {
      // Identity replaces the matrix an earlier draw may have left on this unit.
      glMatrixMode(GL_TEXTURE);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void RenderDevice::ApplyVertexArrays(int baseVertex) {
  // OpenGL reads the vertices straight from the buffer's memory during the draw. A base vertex of
  // 10 at stride 32 moves every array by 320 bytes, so index 0 reads vertex 10.
  const std::uint8_t* vertex = m_Stream->Data() + std::size_t(baseVertex) * m_Stride;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, m_Stride, vertex);
  // Position is sure to be there, as ApplyState refuses a layout without it. The offset moves on
  // only for parts the layout has: diffuse lies at 24 after a normal, at 12 without one.
  int offset = 12;
  if (m_Layout & kLayoutNormal) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, m_Stride, vertex + offset);
    offset += 12;
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    // Drawing with a normal array can leave the current normal undefined, so it is given again
    // each time; this one faces an eye looking along +z.
    glNormal3f(0, 0, -1);
  }
  const bool lighting = GetRenderState(RenderState::Lighting) != 0;
  if (m_Layout & kLayoutDiffuse) {
    // Packed 0xAARRGGBB in memory order is blue, green, red, alpha.
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, m_Stride, vertex + offset);
    offset += 4;
    // A vertex colour stands in for the material's diffuse colour when lighting is on.
    Set(GL_COLOR_MATERIAL, lighting);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_COLOR_MATERIAL);
    // White leaves a modulated texture at its own colours when lighting is off.
    glColor4f(1, 1, 1, 1);
  }
  const int sets = TextureSetsOf(m_Layout);
  for (int stage = 0; stage < kMaxTextureStages; ++stage) {
    glClientActiveTexture(GL_TEXTURE0 + stage);
    // The mask removes the sphere-map flag: 0x10001 selects set 1.
    const int set =
        static_cast<int>(m_StageStates[stage][Index(StageState::CoordinateIndex)] & 0xFFFF);
    if (set < sets) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      // Each set takes 8 bytes: after position, normal and diffuse the sets start at 28, so set 1
      // lies at 36.
      glTexCoordPointer(2, GL_FLOAT, m_Stride, vertex + offset + 8 * set);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      // A set the vertices do not have reads as (0, 0) for the whole primitive, unless sphere
      // mapping generates the coordinates.
      glMultiTexCoord2f(GL_TEXTURE0 + stage, 0, 0);
    }
  }
  glClientActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
