/*
 * Drives a Direct3D 9 device for the engine's rendering calls. Initialize builds the device,
 * resource factory, fixed states, matrix stacks and font in that order, and Shutdown releases
 * them. Matrix edits change the stack chosen by SetMatrixMode, then send its top to the device
 * transform selected with it. The named loaders, such as LoadViewMatrix, write their own stack and
 * transform without changing that selection. Matrix getters, picking and the frustum read the
 * transforms back from the device, so they see what was last sent there.
 */
#include "render/direct3d/DirectXGraphics.h"

#include <cmath>

#include "kernel/Kernel.h"
#include "platform/device/DeviceMatrices.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/direct3d/DeviceRecords.h"
#include "render/direct3d/DirectXResourceFactory.h"

using platform::RenderState;
using platform::StageOperation;
using platform::StageState;
using platform::TransformKind;

namespace {

const char* const kFontFile = "data/ascii.tga";
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr int kSphereSlices = 20;
constexpr int kSphereStacks = 20;
// Sphere-map coordinates generated in place of coordinate set 2.
constexpr std::uint32_t kSphereMapCoordinates = platform::kCoordinateSphereMap | 2;

template <typename Value>
std::uint32_t Raw(Value value) {
  return static_cast<std::uint32_t>(value);
}

// Modes index m_MatrixStacks and the transform table directly, so a value outside this range must
// not reach either.
bool ValidMode(int mode) {
  return mode >= kMatrixWorld && mode <= kMatrixTexture1;
}

TransformKind TransformOf(int mode) {
  // The table order must follow the mode codes. There is no range check here: SetMatrixMode tests
  // the mode first and LoadInto is given constants.
  static const TransformKind kTransforms[] = {TransformKind::World, TransformKind::View,
                                              TransformKind::Projection, TransformKind::Texture0,
                                              TransformKind::Texture1};
  return kTransforms[mode];
}

// Each channel times 255, truncated, low 8 bits; a value no integer can hold gives 0.
std::uint32_t Channel(float value) {
  const float scaled = value * 255.0f;
  // Written as a negated comparison so that NaN, which compares false, also returns 0.
  if (!(std::fabs(scaled) < 2147483520.0f)) return 0;
  // Values above 1 wrap instead of clamping: 2.0 scales to 510, whose low byte is 254.
  return static_cast<std::uint32_t>(static_cast<int>(scaled)) & 0xFFu;
}

}  // namespace

DirectXGraphics::DirectXGraphics() {
  m_MultiTexture = true;
}

DirectXGraphics::~DirectXGraphics() {
  // Also runs after an explicit Shutdown; the second pass then finds null pointers, provided no
  // other factory has been registered meanwhile.
  Shutdown();
}

void DirectXGraphics::Initialize(const DisplaySettings& settings) {
  Kernel::LogLine("Initializing DirectXGraphics SubSystem");
  // Must come first: the factory takes a reference to the device, and the state calls below go
  // through it.
  CreateDevice();
  // The factory registers itself as the process-wide one; Shutdown deletes it.
  new DirectXResourceFactory(*static_cast<platform::RenderDevice*>(GetDevice()));
  SetFixedStates();
  Kernel::LogLine("DirectXGraphics SubSystem successfully initialized");
  // The stacks must exist before SetMatrixMode and Scale below, which work through m_CurrentStack.
  CreateMatrixStacks();

  // The device's textures have their top row at v = 0, the engine's texture coordinates their
  // bottom row: both texture units mirror v.
  SetStage(0, StageState::ColorOperation, Raw(StageOperation::Modulate));
  SetStage(0, StageState::TransformFlags, Raw(platform::TextureTransform::Count2));
  SetMatrixMode(kMatrixTexture0);
  // Turns v = 0.25 into -0.25, which a repeating texture samples as 0.75.
  Scale(1, -1, 1);
  SetMatrixMode(kMatrixWorld);
  SetStage(1, StageState::TransformFlags, Raw(platform::TextureTransform::Count2));
  SetMatrixMode(kMatrixTexture1);
  Scale(1, -1, 1);
  // Leaves the world stack selected, so that later matrix calls do not edit a texture matrix.
  SetMatrixMode(kMatrixWorld);

  m_Font = new Font(kFontFile);
  Resize(settings.m_Width, settings.m_Height);
}

void DirectXGraphics::CreateDevice() {
  m_Direct3D = platform::GraphicsDriver::Create(platform::GraphicsDriver::kVersion);
  // The result is dereferenced just below, so this relies on Fatal not returning.
  if (!m_Direct3D) Kernel::Fatal("Error Creating the Direct3D 9 object\n");
  Kernel::LogLine("Main direct3D interface is Valid");

  const platform::DeviceCapabilities capabilities = m_Direct3D->GetCapabilities();
  // Software processing is the fallback; only a device reporting hardware transform and lighting
  // changes it.
  platform::VertexProcessing processing = platform::VertexProcessing::Software;
  if (capabilities.hardwareTransformAndLight) {
    processing = platform::VertexProcessing::Hardware;
    Kernel::LogLine("hardware vertex processing");
  } else {
    Kernel::LogLine("software vertex processing");
  }
  // The low 16 bits hold the major version in the high byte and the minor in the low one:
  // 0xFFFE0300 becomes 0x0300, logged as 3.0.
  const std::uint32_t vertexShader = capabilities.vertexShaderVersion & 0xFFFF;
  const std::uint32_t pixelShader = capabilities.pixelShaderVersion & 0xFFFF;
  // Missing shader support is only logged; start-up continues.
  if (vertexShader < 0x0100) Kernel::LogLine("No Support for vertex shader 1.0");
  if (pixelShader < 0x0100) Kernel::LogLine("No Support for pixel shader 1.0");
  Kernel::LogLine("Vertex shader version : %d.%d", int(vertexShader >> 8),
                  int(vertexShader & 0xFF));
  Kernel::LogLine("Pixel  shader version : %d.%d", int(pixelShader >> 8), int(pixelShader & 0xFF));

  // Windowed always: full screen comes from the display-mode change of the main window.
  platform::PresentParameters parameters;
  m_Device = m_Direct3D->CreateDevice(m_DeviceContext, processing, parameters);
  if (!m_Device) Kernel::Fatal("Error Creating the Direct3D 9 device\n");
  Kernel::LogLine("Main direct3D device is Valid");
}

void DirectXGraphics::SetFixedStates() {
  const std::uint32_t linear = Raw(platform::TextureFilter::Linear);
  m_Device->SetSamplerState(0, platform::SamplerState::MagFilter, linear);
  m_Device->SetSamplerState(0, platform::SamplerState::MipFilter, linear);
  m_Device->SetSamplerState(0, platform::SamplerState::MinFilter, linear);
  // Sets only the rule: once EnableAlphaTest switches the test on, pixels with alpha above 128
  // pass.
  SetRenderState(RenderState::AlphaFunction, Raw(platform::CompareFunction::Greater));
  SetRenderState(RenderState::AlphaReference, 128);
  // Ordinary transparency once blending is enabled: alpha 0.25 gives a quarter new colour and
  // three quarters old.
  SetRenderState(RenderState::SourceBlend, Raw(platform::BlendFactor::SourceAlpha));
  SetRenderState(RenderState::DestinationBlend, Raw(platform::BlendFactor::InverseSourceAlpha));
  // Direct3D starts with lighting on, so it has to be switched off explicitly.
  SetRenderState(RenderState::Lighting, 0);
}

void DirectXGraphics::CreateMatrixStacks() {
  for (auto& stack : m_MatrixStacks) {
    stack = std::make_unique<platform::MatrixStack>();
    stack->LoadIdentity();
  }
  // A non-owning pointer into m_MatrixStacks. It and m_CurrentTransform must change together, or
  // Apply would send one stack's matrix to another transform.
  m_CurrentStack = m_MatrixStacks[kMatrixWorld].get();
  m_CurrentTransform = TransformKind::World;
}

void DirectXGraphics::Shutdown() {
  // The font, factory and meshes go while the device still exists; the device then goes before the
  // driver object that created it.
  delete m_Font;
  m_Font = nullptr;
  // The factory's destructor nulls the global pointer, so a repeated Shutdown deletes null.
  delete g_ResourceFactory;
  m_BoxMesh.reset();
  m_SphereMesh.reset();
  m_TeapotMesh.reset();
  for (auto& stack : m_MatrixStacks) stack.reset();
  // The stack it pointed to has just been destroyed.
  m_CurrentStack = nullptr;
  m_Device.reset();
  m_Direct3D.reset();
  Kernel::LogLine("DirectXGraphics SubSystem successfully ShutDown");
}

void DirectXGraphics::Resize(int width, int height) {
  // Tolerates a resize before Initialize or after Shutdown.
  if (!m_Device) return;
  // The casts keep the fraction: 800 by 600 gives 1.333, where integer division would give 1. The
  // height must not be 0.
  SetPerspective(m_FieldOfView, static_cast<float>(width) / static_cast<float>(height), m_NearPlane,
                 m_FarPlane);
}

void DirectXGraphics::Present() {
  m_Device->Present();
}

void DirectXGraphics::Clear() {
  // Depth 1.0 is the far end of the range, so whatever is drawn first lies in front of it.
  m_Device->Clear(m_ClearColor, 1.0f, 0);
}

void DirectXGraphics::BeginScene() {
  m_Device->BeginScene();
}

void DirectXGraphics::EndScene() {
  m_Device->EndScene();
}

void DirectXGraphics::LoadInto(int mode, const Matrix4& m) {
  // Only the top entry is replaced; pushed levels below survive. Updating the stack as well as the
  // device lets a later Translate or Rotate in this mode build on the loaded matrix.
  m_MatrixStacks[mode]->LoadMatrix(direct3d::ToDevice(m));
  m_Device->SetTransform(TransformOf(mode), direct3d::ToDevice(m));
}

void DirectXGraphics::LoadViewMatrix(const Matrix4& m) {
  LoadInto(kMatrixView, m);
}

void DirectXGraphics::LoadWorldMatrix(const Matrix4& m) {
  LoadInto(kMatrixWorld, m);
}

void DirectXGraphics::LoadProjectionMatrix(const Matrix4& m) {
  LoadInto(kMatrixProjection, m);
}

void DirectXGraphics::LoadTextureMatrix(const Matrix4& m) {
  // Replaces the v mirror that Initialize put on unit 0, so a caller who still needs the mirror
  // must include it in m.
  LoadInto(kMatrixTexture0, m);
}

void DirectXGraphics::UpdateFrustum() {
  // Takes the transforms as they are at this moment; later camera or projection changes need
  // another call.
  SetFrustum(direct3d::FromDevice(m_Device->GetTransform(TransformKind::Projection)),
             direct3d::FromDevice(m_Device->GetTransform(TransformKind::View)));
}

void DirectXGraphics::GetWorldMatrix(Matrix4& m) {
  m = direct3d::FromDevice(m_Device->GetTransform(TransformKind::World));
}

void DirectXGraphics::GetViewMatrix(Matrix4& m) {
  m = direct3d::FromDevice(m_Device->GetTransform(TransformKind::View));
}

void DirectXGraphics::Apply() {
  m_Device->SetTransform(m_CurrentTransform, m_CurrentStack->Top());
}

void DirectXGraphics::PushMatrix() {
  // No Apply here: pushing leaves the top matrix the same, so the device already holds it.
  m_CurrentStack->Push();
}

void DirectXGraphics::PopMatrix() {
  m_CurrentStack->Pop();
  // The uncovered matrix differs from the one the device holds, so it has to be sent again.
  Apply();
}

void DirectXGraphics::Translate(float x, float y, float z) {
  // Local edits act on vertices before the matrix already there: after Translate then Rotate, a
  // vertex is rotated first and then moved.
  m_CurrentStack->TranslateLocal(x, y, z);
  Apply();
}

void DirectXGraphics::Rotate(float degrees, float x, float y, float z) {
  m_CurrentStack->RotateAxisLocal({x, y, z}, degrees * kRadiansPerDegree);
  Apply();
}

void DirectXGraphics::Scale(float x, float y, float z) {
  m_CurrentStack->ScaleLocal(x, y, z);
  Apply();
}

void DirectXGraphics::MultMatrix(const Matrix4& m) {
  m_CurrentStack->MultiplyLocal(direct3d::ToDevice(m));
  Apply();
}

void DirectXGraphics::LoadMatrix(const Matrix4& m) {
  m_CurrentStack->LoadMatrix(direct3d::ToDevice(m));
  Apply();
}

void DirectXGraphics::LoadIdentity() {
  m_CurrentStack->LoadIdentity();
  Apply();
}

void DirectXGraphics::DrawMesh(std::unique_ptr<platform::DeviceMesh>& mesh,
                               std::unique_ptr<platform::DeviceMesh> made) {
  // The member keeps the mesh until the next draw of that shape or Shutdown. A failed creation
  // leaves it null and nothing is drawn.
  mesh = std::move(made);
  if (mesh) mesh->DrawSubset(0);
}

void DirectXGraphics::DrawBox(float width, float height, float depth) {
  // The mesh is rebuilt on each call because the dimensions may differ. Releasing the old one
  // first avoids holding both, as the new mesh is made before DrawMesh runs.
  m_BoxMesh.reset();
  DrawMesh(m_BoxMesh, platform::CreateBoxMesh(*m_Device, width, height, depth));
}

void DirectXGraphics::DrawSphere(float radius) {
  m_SphereMesh.reset();
  DrawMesh(m_SphereMesh,
           platform::CreateSphereMesh(*m_Device, radius, kSphereSlices, kSphereStacks));
}

void DirectXGraphics::DrawTeapot() {
  m_TeapotMesh.reset();
  DrawMesh(m_TeapotMesh, platform::CreateTeapotMesh(*m_Device));
}

// The slot comes from the light record itself.
void DirectXGraphics::SetLight(int, const Light& light) {
  m_Device->SetLight(light.m_Slot, direct3d::ToDevice(light));
  // This switches on the single light; the overall lighting state is separate and belongs to
  // EnableLighting.
  m_Device->EnableLight(light.m_Slot, true);
}

void DirectXGraphics::DisableLight(int slot) {
  // Pass the slot stored in the light record, since SetLight ignores its own slot argument.
  m_Device->EnableLight(slot, false);
}

void DirectXGraphics::SetMaterial(const Material& material) {
  m_Device->SetMaterial(direct3d::ToDevice(material));
}

void DirectXGraphics::SetCamera(const Camera& camera) {
  // The left-handed view must go with the left-handed projections of SetPerspective and SetOrtho;
  // mixing handedness would put the visible scene behind the camera.
  LoadViewMatrix(direct3d::FromDevice(platform::LookAtLeftHanded(
      direct3d::ToDevice(camera.m_Eye), direct3d::ToDevice(camera.m_LookAt),
      direct3d::ToDevice(camera.m_Up))));
}

void DirectXGraphics::SetRenderState(RenderState state, std::uint32_t value) {
  m_Device->SetRenderState(state, value);
}

void DirectXGraphics::SetStage(int stage, StageState state, std::uint32_t value) {
  m_Device->SetTextureStageState(stage, state, value);
}

void DirectXGraphics::EnableLighting() {
  SetRenderState(RenderState::Lighting, 1);
}
void DirectXGraphics::DisableLighting() {
  SetRenderState(RenderState::Lighting, 0);
}
void DirectXGraphics::EnableAlphaTest() {
  SetRenderState(RenderState::AlphaTestEnable, 1);
}
void DirectXGraphics::DisableAlphaTest() {
  SetRenderState(RenderState::AlphaTestEnable, 0);
}
void DirectXGraphics::EnableDepthTest() {
  SetRenderState(RenderState::DepthEnable, 1);
}
void DirectXGraphics::DisableDepthTest() {
  // In Direct3D this also stops depth writes, so what is drawn meanwhile does not hide later
  // geometry.
  SetRenderState(RenderState::DepthEnable, 0);
}
void DirectXGraphics::EnableBlending() {
  SetRenderState(RenderState::AlphaBlendEnable, 1);
}
void DirectXGraphics::DisableBlending() {
  SetRenderState(RenderState::AlphaBlendEnable, 0);
}
void DirectXGraphics::EnableTexturing() {
  SetStage(0, StageState::ColorOperation, Raw(StageOperation::Modulate));
}
void DirectXGraphics::DisableTexturing() {
  // Direct3D stops at the first disabled stage, so this turns off unit 1 as well.
  SetStage(0, StageState::ColorOperation, Raw(StageOperation::Disable));
}
void DirectXGraphics::EnableWireframe() {
  SetRenderState(RenderState::FillMode, Raw(platform::FillMode::Wireframe));
}
void DirectXGraphics::DisableWireframe() {
  SetRenderState(RenderState::FillMode, Raw(platform::FillMode::Solid));
}

void DirectXGraphics::SetMatrixMode(int mode) {
  // An unknown mode keeps the previous selection, so following matrix calls still edit the old
  // stack.
  if (!ValidMode(mode)) return;
  m_CurrentStack = m_MatrixStacks[mode].get();
  m_CurrentTransform = TransformOf(mode);
}

void DirectXGraphics::BeginOverlay() {
  const DisplaySettings* display = g_Kernel ? &g_Kernel->m_Display : nullptr;
  const unsigned width = static_cast<unsigned>(display ? display->m_Width : m_Width);
  const unsigned height = static_cast<unsigned>(display ? display->m_Height : m_Height);
  // For 800 by 600 the volume spans -400 to 400 and -300 to 300. Multiplying by 0.5f keeps the
  // half pixel of odd sizes.
  const float w = width * 0.5f, h = height * 0.5f;
  SetMatrixMode(kMatrixProjection);
  PushMatrix();
  LoadIdentity();
  // Loads the projection stack's top, which is also the selected stack, so the Translate below
  // combines with this matrix.
  SetOrtho(-w, w, -h, h, -10, 10);
  // Moves the origin to the lower left corner: one unit is one pixel of the display size.
  Translate(-w, -h, 0);
  SetMatrixMode(kMatrixWorld);
  PushMatrix();
  LoadIdentity();
  SetMatrixMode(kMatrixView);
  PushMatrix();
  // The view stack stays selected on return; overlay code that wants to move objects through the
  // world matrix must select that mode itself.
  LoadIdentity();
}

void DirectXGraphics::EndOverlay() {
  // Each pop must meet the stack BeginOverlay pushed, and PopMatrix sends the restored matrix to
  // the device. World comes last so that it ends up selected, whatever the mode was before the
  // overlay.
  SetMatrixMode(kMatrixProjection);
  PopMatrix();
  SetMatrixMode(kMatrixView);
  PopMatrix();
  SetMatrixMode(kMatrixWorld);
  PopMatrix();
}

void DirectXGraphics::EnableEnvironmentMapUnit(int unit) {
  SetStage(unit, StageState::ColorOperation, Raw(StageOperation::Modulate));
  // The unit's coordinates are now generated by the device rather than read from the vertices.
  SetStage(unit, StageState::CoordinateIndex, kSphereMapCoordinates);
}

void DirectXGraphics::EnableEnvironmentMap() {
  // Leaves the colour operation alone, so unit 0 must already have texturing enabled.
  SetStage(0, StageState::CoordinateIndex, kSphereMapCoordinates);
}

void DirectXGraphics::DisableEnvironmentMapUnit(int unit) {
  // Returns the unit to coordinate set 0; its colour operation stays as it was.
  SetStage(unit, StageState::CoordinateIndex, 0);
}

void DirectXGraphics::DisableEnvironmentMap() {
  SetStage(0, StageState::CoordinateIndex, 0);
}

void DirectXGraphics::SetPerspective(float fieldOfView, float aspect, float nearPlane,
                                     float farPlane) {
  // The angle arrives in degrees and is converted here. The near plane must be above 0 and differ
  // from the far plane, because the depth mapping divides by their difference.
  LoadProjectionMatrix(direct3d::FromDevice(platform::PerspectiveFovLeftHanded(
      fieldOfView * kRadiansPerDegree, aspect, nearPlane, farPlane)));
}

void DirectXGraphics::SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                               float farPlane) {
  // Opposite bounds must differ, as the matrix divides by width, height and depth.
  LoadProjectionMatrix(direct3d::FromDevice(
      platform::OrthoOffCenterLeftHanded(left, right, bottom, top, nearPlane, farPlane)));
}

void DirectXGraphics::GetPickRay(int x, int y, Vector3& origin, Vector3& direction) {
  // Uses the view the device holds now, so between BeginOverlay and EndOverlay it would see the
  // overlay's view, not the scene camera.
  ComputePickRay(x, y, direct3d::FromDevice(m_Device->GetTransform(TransformKind::View)), -1.0f,
                 origin, direction);
}

void DirectXGraphics::SetClearColor(float r, float g, float b, float a) {
  // Packed as alpha, red, green, blue from the top byte: r 1, g 0.5, b 0, a 1 gives 0xFFFF7F00. It
  // shows at the next Clear.
  m_ClearColor = (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

bool DirectXGraphics::ReadFrame(std::vector<unsigned char>& rgb) {
  if (!m_Device) return false;
  std::vector<unsigned char> frame;
  int width = 0, height = 0;
  m_Device->ReadBackBuffer(frame, width, height);
  // Rejects a frame whose size differs from m_Width by m_Height. Reading into a local vector first
  // leaves the caller's rgb untouched on failure.
  if (frame.empty() || width != m_Width || height != m_Height) return false;
  rgb = std::move(frame);
  return true;
}
