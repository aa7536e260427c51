#pragma once

struct DebugGeometry;

// Draws the debug views that are on over the frame's scene, from the world the scene advanced
// in this frame. With every view off it does nothing at all, renderer calls included.
void DrawDebugViews();

// Draws the geometry through the renderer: its triangles with the depth test, so that they cover
// what they were built around, then its lines over everything. Lighting and texturing are off
// while it draws and are put back as the options have them.
void DrawDebugGeometry(const DebugGeometry& geometry);
