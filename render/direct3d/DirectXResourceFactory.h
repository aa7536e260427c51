#pragma once

#include "platform/device/RenderDevice.h"
#include "render/ResourceFactory.h"

// Makes the device's vertex and index buffers, which copy the caller's data, and its textures.
class DirectXResourceFactory : public ResourceFactory {
 public:
  explicit DirectXResourceFactory(platform::RenderDevice& device) : m_Device(device) {}

  // Every vertex format is supported.
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float* vertices, int format,
                                                   int vertexCount, int primitive) override;
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int* indices, int indexCount,
                                                 int primitive, int vertexCount) override;
  // Never null: a file the loader cannot read makes a texture with no device texture; nothing
  // is logged.
  std::unique_ptr<Texture> LoadTexture(const char* fileName) override;

 private:
  platform::RenderDevice& m_Device;
};
