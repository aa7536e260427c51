// comment
textures/base/wall
{
	qer_editorimage textures/base/wall.tga
	{
		map $lightmap
		rgbGen identity
	}
	{
		map textures/base/wall.tga
		blendFunc GL_DST_COLOR GL_ZERO
	}
}
textures/base/anim { { animMap 2 textures/base/a1.tga textures/base/a2.tga } }
/* block */ "textures/base/quoted" { { clampmap "textures/base/q.jpg" } }
