#pragma once

#include <memory>

// Defined with the renderers' geometry and texture code.
class VertexBuffer;
class IndexBuffer;
class Texture;

// Makes the resources that belong to one renderer: vertex buffers, index buffers and textures.
// One exists per renderer (made by Initialize, destroyed by Shutdown); constructing it makes it
// the process-wide factory and destroying it clears that pointer.
class ResourceFactory {
 public:
  ResourceFactory();
  ResourceFactory(const ResourceFactory&) = delete;
  ResourceFactory& operator=(const ResourceFactory&) = delete;
  virtual ~ResourceFactory();

  // OpenGL buffers keep the caller's vertex array (no copy): it must outlive the buffer. Null for
  // a vertex format the renderer does not support.
  virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float* vertices, int format,
                                                           int vertexCount, int primitive) = 0;
  virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int* indices,
                                                         int indexCount, int primitive,
                                                         int vertexCount) = 0;
  virtual std::unique_ptr<Texture> LoadTexture(const char* fileName) = 0;
};

extern ResourceFactory* g_ResourceFactory;
