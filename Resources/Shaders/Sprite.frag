#version 330 core
// The texture tinted by the object's colour; blending uses the resulting alpha. One of color and
// quadTint is white: the uniform for batched quads, the tint for single ones.
in vec2 texCoord;
flat in vec4 quadTint;

uniform sampler2D image;
uniform vec4 color;

out vec4 fragColor;

void main()
{
    fragColor = texture(image, texCoord) * color * quadTint;
}
