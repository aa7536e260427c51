/*
 * Builds textures and buffers that write a line of text to the factory's event list instead of
 * reaching a GPU. The factory copies mesh data into m_Meshes, and each vertex buffer remembers its
 * place there to name itself when drawn. Textures and vertex buffers refer back to the factory, so
 * it has to outlive them.
 */
#include "demo/fakes/RecordingRenderer.h"

#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "render/VertexFormat.h"

namespace {

class RecordingTexture : public Texture {
 public:
  RecordingTexture(std::vector<std::string>& events, std::string name)
      : m_Events(events), m_Name(std::move(name)) {}
  // The unit is left out of the event, so binding to any unit reads the same as a plain bind.
  void BindUnit(int) override { Bind(); }
  void Bind() override { m_Events.push_back("bind " + m_Name); }
  void UnbindUnit(int) override { Unbind(); }
  void Unbind() override { m_Events.push_back("unbind " + m_Name); }

 private:
  std::vector<std::string>& m_Events;
  std::string m_Name;
};

class RecordingIndexBuffer : public IndexBuffer {};

// Every way of drawing counts as drawing the whole mesh.
class RecordingVertexBuffer : public VertexBuffer {
 public:
  RecordingVertexBuffer(RecordingResourceFactory& factory, std::size_t mesh)
      : m_Factory(factory), m_Mesh(mesh) {}
  void DrawIndexedRange(const IndexBuffer&, int, int, int) override { Record(); }
  void DrawIndexed(const IndexBuffer&) override { Record(); }
  void Draw() override { Record(); }
  void DrawFan(int, int) override { Record(); }
  void DrawTriangles(int, int) override { Record(); }
  void DrawStrip(int, int) override { Record(); }
  void Begin() override {}
  void End() override {}

 private:
  // Asks for the name at each draw, so NameMesh may be set after the mesh was built and can also
  // look at indices that arrived later.
  void Record() {
    m_Factory.m_Events.push_back("draw " + m_Factory.NameMesh(m_Factory.m_Meshes[m_Mesh]));
  }

  RecordingResourceFactory& m_Factory;
  // An index rather than a pointer, because m_Meshes may move its elements when it grows.
  std::size_t m_Mesh;
};

}  // namespace

std::unique_ptr<VertexBuffer> RecordingResourceFactory::CreateVertexBuffer(const float* vertices,
                                                                           int format,
                                                                           int vertexCount,
                                                                           int primitive) {
  RecordedMesh mesh;
  mesh.format = format;
  mesh.primitive = primitive;
  mesh.vertexCount = vertexCount;
  // Copies vertexCount times the format's floats per vertex, so the caller may change or free its
  // array afterwards.
  mesh.vertices.assign(vertices, vertices + vertexCount * VertexSizeInFloats(format));
  m_Meshes.push_back(std::move(mesh));
  return std::make_unique<RecordingVertexBuffer>(*this, m_Meshes.size() - 1);
}

// The indices go to the newest mesh and replace any it already had; with no mesh built yet they
// are dropped.
std::unique_ptr<IndexBuffer> RecordingResourceFactory::CreateIndexBuffer(
    const unsigned int* indices, int indexCount, int, int) {
  // Index buffers are built right after the vertex buffer they index.
  if (!m_Meshes.empty()) m_Meshes.back().indices.assign(indices, indices + indexCount);
  return std::make_unique<RecordingIndexBuffer>();
}

std::unique_ptr<Texture> RecordingResourceFactory::LoadTexture(const char* fileName) {
  // The file is never opened, so a test can name textures that do not exist.
  m_Events.push_back(std::string("load ") + fileName);
  return std::make_unique<RecordingTexture>(m_Events, fileName);
}
