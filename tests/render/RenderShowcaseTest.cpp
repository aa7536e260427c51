// Renders a lit, textured box, a sphere-mapped sphere, a teapot, the logo and text with the
// generated data, checks that each shows, and saves the frame as render-showcase.png in the build
// directory for people to look at.

#include <GL/gl.h>

#include <cstdlib>

#include "render/Camera.h"
#include "render/Font.h"
#include "render/IndexedVertexArray.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/OpenGLTestWindow.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"
#include "support/BuildPaths.h"

namespace {

class RenderShowcaseTest : public OpenGLTestWindow {};

// A textured cube mesh with texture coordinates (format 0x1011), tiled twice per face.
void BuildTexturedCube(IndexedVertexArray& cube, float size) {
  IndexedVertexArray plain;
  // This box is only a source of vertices and indices in memory and is never drawn, so it needs no
  // Build call.
  plain.MakeBox(size, size, size);
  cube.m_Format = kVertexPosition | kVertexNormal | kVertexTexture0;
  cube.m_Primitive = kTriangleList;
  const float tiles[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < plain.m_VertexCount; ++i) {
    const float* v = plain.Vertex(i);
    // The corner is chosen by i % 4, which relies on MakeBox writing the four vertices of a face
    // one after another: vertex 6 gets tiles[2], that is (2, 2).
    const float vertex[8] = {v[0], v[1], v[2], v[3], v[4], v[5], tiles[i % 4][0], tiles[i % 4][1]};
    cube.AddVertex(vertex);
  }
  // The vertices were copied in their old order, so the indices hold without change.
  for (int i = 0; i < plain.m_IndexCount; ++i) cube.AddIndex(plain.m_Indices[i]);
  cube.Build();
}

// Draws the logo in the top right corner and expects overlay coordinates, where one unit is one
// pixel. At 800 x 600 it is 200 wide and 100 high, with its lower left corner moved to (600, 500).
void DrawLogo(Texture& logo, int w, int h) {
  const float a = w * 0.25f, b = h * 0.16666667f;
  VertexArray quad;
  quad.m_Format = kVertexPosition | kVertexTexture0;
  quad.m_Primitive = kTriangleFan;
  const float corners[4][5] = {{0, 0, 0, 0, 0}, {0, b, 0, 0, 1}, {a, b, 0, 1, 1}, {a, 0, 0, 1, 0}};
  for (const auto& corner : corners) quad.AddVertex(corner);
  quad.Build();
  logo.Bind();
  g_Graphics->PushMatrix();
  g_Graphics->Translate(w - a, h - b, 0);
  quad.Draw();
  g_Graphics->PopMatrix();
  logo.Unbind();
}

TEST_F(RenderShowcaseTest, BoxSphereTeapotLogoAndTextAllShow) {
  StartRenderer();
  m_Renderer->SetClearColor(0.15f, 0.18f, 0.25f, 1);
  m_Renderer->Clear();
  Camera camera;
  camera.Set(0, 4, 16, 0, -0.2f, 0);
  camera.Apply();
  m_Renderer->UpdateFrustum();
  // The renderer flips the z of a light's direction, so this light comes from the upper right on
  // the viewer's side.
  Light key(Vector3(0.4f, 0.8f, -0.6f), Color(0.9f, 0.9f, 0.85f, 1), Color(0.5f, 0.5f, 0.5f, 1),
            Color(0.25f, 0.25f, 0.3f, 1));
  key.Apply();
  // Works on a copy, so g_DefaultMaterial keeps its values for the teapot's material further down.
  Material material = g_DefaultMaterial;
  material.m_Ambient = Color(1, 1, 1, 1);
  material.Apply();
  m_Renderer->EnableLighting();

  auto stone = g_ResourceFactory->LoadTexture("data/stone04a.jpg");
  auto envmap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  auto logo = g_ResourceFactory->LoadTexture("data/logo.tga");

  IndexedVertexArray cube;
  BuildTexturedCube(cube, 3.5f);
  stone->Bind();
  m_Renderer->PushMatrix();
  m_Renderer->Translate(-5, 2, 0);
  // In OpenGL's matrix order the last call acts on the vertices first: the cube is tilted about x,
  // then turned about y, and only then moved to its place.
  m_Renderer->Rotate(30, 0, 1, 0);
  m_Renderer->Rotate(20, 1, 0, 0);
  cube.Draw();
  m_Renderer->PopMatrix();

  m_Renderer->EnableEnvironmentMap();
  envmap->Bind();
  m_Renderer->PushMatrix();
  m_Renderer->Translate(0, 2, 0);
  m_Renderer->DrawSphere(2);
  m_Renderer->PopMatrix();
  // Has to end before the text and the logo, which bring texture coordinates of their own.
  m_Renderer->DisableEnvironmentMap();
  envmap->Unbind();

  m_Renderer->DisableTexturing();
  Material teapotMaterial = g_DefaultMaterial;
  teapotMaterial.m_Diffuse = Color(0.95f, 0.55f, 0.15f, 1);
  teapotMaterial.m_Ambient = Color(0.6f, 0.35f, 0.1f, 1);
  teapotMaterial.m_Power = 20;
  teapotMaterial.Apply();
  m_Renderer->PushMatrix();
  m_Renderer->Translate(5, 2, 0);
  m_Renderer->Scale(1.6f, 1.6f, 1.6f);
  m_Renderer->DrawTeapot();
  m_Renderer->PopMatrix();

  // Each object at its place on screen differs in colour from the background.
  const auto background = PixelAt(5, 300);
  // The sum of the three channel differences, from 0 to 765. The bytes are widened to int before
  // subtracting, so a darker pixel gives a negative difference and not a wrapped one.
  const auto differs = [&](const std::array<std::uint8_t, 3>& p) {
    return std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
           std::abs(p[2] - background[2]);
  };
  // Finds the pixel where a world position appears. It has to run after each PopMatrix, when the
  // world matrix holds the camera alone, and before BeginOverlay changes the matrices.
  const auto centreOf = [&](float x, float y, float z) {
    Matrix4 m;
    m_Renderer->GetWorldMatrix(m);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    for (int i = 0; i < 16; ++i) model[i] = m[i];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Window position of p: clip = P * M * p, then the viewport transform.
    double clip[4] = {}, eye[4] = {};
    const double p[4] = {x, y, z, 1};
    for (int r = 0; r < 4; ++r) {
      // Matrices are stored by column, so row r of column c is element c * 4 + r.
      for (int c = 0; c < 4; ++c) eye[r] += model[c * 4 + r] * p[c];
    }
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) clip[r] += projection[c * 4 + r] * eye[c];
    }
    // Dividing by clip[3] gives a range of -1 to 1 across the window: 0 becomes (0 + 1) * 800 / 2
    // = 400.
    const double wx = viewport[0] + (clip[0] / clip[3] + 1) * viewport[2] / 2;
    const double wy = viewport[1] + (clip[1] / clip[3] + 1) * viewport[3] / 2;
    return PixelAt(static_cast<int>(wx), static_cast<int>(wy));
  };
  EXPECT_GT(differs(centreOf(-5, 2, 0)), 60) << "box";
  EXPECT_GT(differs(centreOf(0, 2, 0)), 60) << "sphere";
  EXPECT_GT(differs(centreOf(5, 2, 0)), 60) << "teapot";

  m_Renderer->BeginOverlay();
  m_Renderer->DisableLighting();
  m_Renderer->EnableBlending();
  m_Renderer->EnableTexturing();
  m_Renderer->DisableDepthTest();
  DrawText(10, 30, "Lit, textured box, sphere map and teapot");
  DrawText(10, 10, "%d frames per second", 57);
  DrawLogo(*logo, kWidth, kHeight);
  m_Renderer->DisableBlending();
  m_Renderer->EnableDepthTest();
  m_Renderer->EndOverlay();

  int textInk = 0;
  // Row 20 runs through the lower line of text, whose cells span rows 10 to 29. The background's
  // brightness is about 148, so only glyph pixels pass 600.
  for (int x = 10; x < 200; ++x) textInk += Brightness(PixelAt(x, 20)) > 600;
  EXPECT_GT(textInk, 10) << "text";
  int logoPixels = 0;
  // Takes 100 samples along row 560, inside the logo's rows 500 to 599. At least 21 must differ,
  // which leaves room for parts of the logo that resemble the background.
  for (int x = kWidth - 200; x < kWidth; x += 2)
    logoPixels += differs(PixelAt(x, kHeight - 40)) > 60;
  EXPECT_GT(logoPixels, 20) << "logo";

  // Saved outside the temporary working directory, which TearDown deletes.
  const std::filesystem::path target =
      BuiltProgramDirectory().parent_path() / "render-showcase.png";
  SaveFrame(target);
  EXPECT_TRUE(std::filesystem::exists(target));
}

}  // namespace
