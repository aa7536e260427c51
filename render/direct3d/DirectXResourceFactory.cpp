/*
 * Turns engine requests for buffers and textures into objects on the one device held by reference.
 * That device must outlive the factory as well as the vertex buffers and textures, which keep the
 * same reference. Callers own each result through a base-class pointer, and the vertex format
 * alone decides which vertex buffer class they get.
 */
#include "render/direct3d/DirectXResourceFactory.h"

#include "render/VertexFormat.h"
#include "render/direct3d/DirectXIndexBuffer.h"
#include "render/direct3d/DirectXTexture.h"
#include "render/direct3d/DirectXVertexBuffer.h"

namespace {

// Position and two texture sets: the light-mapped surfaces.
constexpr int kLightMapFormat = kVertexPosition | kVertexTexture0 | kVertexTexture1;

}  // namespace

std::unique_ptr<VertexBuffer> DirectXResourceFactory::CreateVertexBuffer(const float* vertices,
                                                                         int format,
                                                                         int vertexCount,
                                                                         int primitive) {
  // The match is exact: a format that adds a normal or a colour to these bits gets the plain
  // buffer, whose Begin leaves the texture stages alone.
  if (format == kLightMapFormat) {
    return std::make_unique<DirectXLightMapVertexBuffer>(m_Device, vertices, format, vertexCount,
                                                         primitive);
  }
  return std::make_unique<DirectXVertexBuffer>(m_Device, vertices, format, vertexCount, primitive);
}

std::unique_ptr<IndexBuffer> DirectXResourceFactory::CreateIndexBuffer(const unsigned int* indices,
                                                                       int indexCount,
                                                                       int primitive,
                                                                       int vertexCount) {
  return std::make_unique<DirectXIndexBuffer>(m_Device, indices, indexCount, primitive,
                                              vertexCount);
}

std::unique_ptr<Texture> DirectXResourceFactory::LoadTexture(const char* fileName) {
  // After a failed load, binding the result sets a null texture on the stage.
  return std::make_unique<DirectXTexture>(m_Device, platform::LoadTextureFromFile(fileName));
}
