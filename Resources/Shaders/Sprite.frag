#version 330 core
// The texture tinted by the object's colour; blending uses the resulting alpha.
in vec2 texCoord;

uniform sampler2D image;
uniform vec4 color;

out vec4 fragColor;

void main()
{
    fragColor = texture(image, texCoord) * color;
}
