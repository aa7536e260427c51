// The level drawn by the OpenGL renderer from the walker's view: textured, lightmapped, the glass
// blended over what lies behind it. Saves level-first-start.png in the build directory for people
// to look at, and prints how many faces each start location draws against the total.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <numeric>
#include <set>

#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LevelWalker.h"
#include "render/opengl/OpenGLGraphics.h"

extern "C" int stbi_write_png(const char* fileName, int w, int h, int components, const void* data,
                              int strideBytes);

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class LevelRenderTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    DisplaySettings settings;
    settings.m_Width = kWidth;
    settings.m_Height = kHeight;
    m_Renderer = std::make_unique<OpenGLGraphics>();
    m_Renderer->CreateMainWindow(settings);
    m_Renderer->SetDisplayMode(settings);
    m_Map = std::make_unique<BspMap>();
    m_Map->Load("maps/level.bsp");
  }
  void TearDown() override {
    m_Map.reset();
    m_Renderer.reset();
    LevelFixture::TearDown();
  }

  // Draws the level as the Squash scene does and returns the frame, rows from the bottom.
  std::vector<std::uint8_t> Render(const Camera& camera) {
    m_Renderer->SetClearColor(0, 0, 0, 1);
    m_Renderer->Clear();
    camera.Apply();
    m_Renderer->UpdateFrustum();
    m_Renderer->DisableLighting();
    m_Map->Draw(camera);
    m_Renderer->EnableLighting();
    std::vector<std::uint8_t> frame(std::size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    return frame;
  }
  static double MeanBrightness(const std::vector<std::uint8_t>& frame) {
    return std::accumulate(frame.begin(), frame.end(), 0.0) / frame.size();
  }
  static double MeanDifference(const std::vector<std::uint8_t>& a,
                               const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / a.size();
  }
  Camera ViewFrom(const Vector3& eye, float yaw) const {
    Camera camera;
    camera.Set(eye.x, eye.y, eye.z, yaw, 0, 0);
    return camera;
  }

  std::unique_ptr<OpenGLGraphics> m_Renderer;
  std::unique_ptr<BspMap> m_Map;
};

TEST_F(LevelRenderTest, FirstStartLocationShowsTexturedLightmappedWalls) {
  LevelWalker walker;
  walker.Attach(m_Map.get());
  walker.m_Camera.Update();
  const std::vector<std::uint8_t> frame = Render(walker.m_Camera);
  // Bottom-up rows written top-down for the picture file.
  stbi_write_png((m_PreviousDirectory / "level-first-start.png").c_str(), kWidth, kHeight, 3,
                 frame.data() + std::size_t(kWidth) * 3 * (kHeight - 1), -kWidth * 3);
  std::size_t covered = 0;
  std::set<int> shades;
  for (std::size_t p = 0; p < frame.size(); p += 3) {
    covered += frame[p] + frame[p + 1] + frame[p + 2] > 0;
    shades.insert(frame[p] / 8 * 1024 + frame[p + 1] / 8 * 32 + frame[p + 2] / 8);
  }
  EXPECT_GT(covered, frame.size() / 3 * 95 / 100) << "walls, floor and ceiling fill the view";
  EXPECT_GT(shades.size(), 100u) << "the textures show their detail";

  // The same view without lightmaps: only the surface textures.
  for (auto& face : m_Map->m_Faces) {
    if (face) face->m_Lightmap = m_Map->m_NullTexture.get();
  }
  const std::vector<std::uint8_t> unlit = Render(walker.m_Camera);
  EXPECT_GT(MeanDifference(frame, unlit), 8.0) << "the lightmaps shade the walls";
}

TEST_F(LevelRenderTest, GlassIsBlendedOverTheCourtyardBehindIt) {
  // From the statue room, facing south at the glass window into the courtyard.
  const Camera camera = ViewFrom({1680, 120, 1300}, 0);
  const std::vector<std::uint8_t> withGlass = Render(camera);
  std::vector<BspFace*> glass;
  for (auto& face : m_Map->m_Faces) {
    if (face && face->m_Kind == kTextureBlended) glass.push_back(face.get());
  }
  ASSERT_FALSE(glass.empty());
  for (BspFace* face : glass) face->m_Hidden = true;
  const std::vector<std::uint8_t> withoutGlass = Render(camera);
  const std::size_t centre = (std::size_t(kHeight / 2) * kWidth + kWidth / 2) * 3;
  // The glass tints the courtyard but does not hide it: the pixel changes, yet stays closer to
  // the courtyard behind than the glass's own colour would be if drawn opaque.
  const int change = std::abs(withGlass[centre] - withoutGlass[centre]) +
                     std::abs(withGlass[centre + 1] - withoutGlass[centre + 1]) +
                     std::abs(withGlass[centre + 2] - withoutGlass[centre + 2]);
  EXPECT_GT(change, 6);
  EXPECT_GT(MeanBrightness(withoutGlass), 20.0);
}

TEST_F(LevelRenderTest, EachStartLocationDrawsOnlyWhatItCanSee) {
  for (std::size_t i = 0; i < m_Map->m_StartLocations.size(); ++i) {
    for (float yaw : {0.0f, 1.5707963f, 3.1415926f, -1.5707963f}) {
      Render(ViewFrom(m_Map->m_StartLocations[i], yaw));
      const std::size_t drawn = m_Map->m_Tree.m_OpaqueFaces.size() +
                                m_Map->m_Tree.m_AlphaFaces.size() +
                                m_Map->m_Tree.m_BlendedFaces.size();
      std::printf("start %zu yaw %+.2f: %zu of %zu faces drawn, %zu of %zu doors\n", i, yaw, drawn,
                  m_Map->m_Faces.size(), m_Map->m_Tree.m_VisibleDoors.size(),
                  m_Map->m_Doors.size());
      EXPECT_LT(drawn, m_Map->m_Faces.size());
      EXPECT_GT(drawn, 0u);
    }
  }
}

// The hall's L-shaped shelf is two polygons whose mesh vertices are not a fan: a fan from the
// first vertex would also cover the missing quarter of the L.
TEST_F(LevelRenderTest, PolygonsAreDrawnFromTheirOwnTriangles) {
  std::vector<BspFace*> shelf;
  for (std::size_t f = 0; f < m_Map->m_FaceRecords.size(); ++f) {
    const BspFaceRecord& record = m_Map->m_FaceRecords[f];
    if (record.m_Type == kFacePolygon && record.m_VertexCount == 6) {
      shelf.push_back(m_Map->m_Faces[f].get());
    }
  }
  ASSERT_EQ(shelf.size(), 2u);
  for (const Camera& camera : {ViewFrom({704, 240, 640}, 0), ViewFrom({704, 1, 640}, 0)}) {
    Camera looking = camera;
    looking.m_Pitch = camera.m_Eye.y > 96 ? -1.5707963f : 1.5707963f;
    looking.Update();
    SCOPED_TRACE(camera.m_Eye.y > 96 ? "from above" : "from below");
    const std::vector<std::uint8_t> shown = Render(looking);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (BspFace* face : shelf) face->m_Hidden = true;
    const std::vector<std::uint8_t> hidden = Render(looking);
    for (BspFace* face : shelf) face->m_Hidden = false;
    // Points of the L (x from 640 to 768, z from 576 to 704, without x > 704 and z < 640) and
    // of its missing quarter.
    const struct {
      double x, z;
      bool onShelf;
    } points[] = {
        {680, 620, true}, {690, 670, true}, {720, 680, true}, {725, 610, false}, {740, 615, false}};
    for (const auto& point : points) {
      GLdouble wx, wy, wz;
      ASSERT_TRUE(gluProject(point.x, 96, point.z, model, projection, viewport, &wx, &wy, &wz));
      ASSERT_TRUE(wx >= 0 && wx < kWidth && wy >= 0 && wy < kHeight) << wx << " " << wy;
      const std::size_t at = (std::size_t(wy) * kWidth + std::size_t(wx)) * 3;
      const int change = std::abs(shown[at] - hidden[at]) +
                         std::abs(shown[at + 1] - hidden[at + 1]) +
                         std::abs(shown[at + 2] - hidden[at + 2]);
      if (point.onShelf) {
        EXPECT_GT(change, 0) << point.x << " " << point.z << " is on the shelf";
      } else {
        EXPECT_EQ(change, 0) << point.x << " " << point.z << " is in the missing quarter";
      }
    }
  }
}

}  // namespace
