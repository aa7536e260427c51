#pragma once

#include "render/ResourceFactory.h"

// Makes the OpenGL vertex and index buffers and textures. Textures are of the multitexture kind
// when the renderer found a second texture unit.
class OpenGLResourceFactory : public ResourceFactory {
 public:
  explicit OpenGLResourceFactory(bool multiTexture) : m_MultiTexture(multiTexture) {}

  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float* vertices, int format,
                                                   int vertexCount, int primitive) override;
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int* indices, int indexCount,
                                                 int primitive, int vertexCount) override;
  // Never null: a file that gives no image makes a texture with no OpenGL texture behind it.
  std::unique_ptr<Texture> LoadTexture(const char* fileName) override;

 private:
  bool m_MultiTexture;
};
