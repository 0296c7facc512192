#version 330 core
// Objects in the world: they move with the camera. Batched quads come placed already (transform is
// the identity) and carry their colour in tint; single quads use the colour uniform and a white tint.
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 tint;
layout(location = 2) in vec2 uv;

uniform mat4 transform;
uniform mat4 view;
uniform mat4 projection;

out vec2 texCoord;
flat out vec4 quadTint;

void main()
{
    gl_Position = projection * view * transform * vec4(position, 1.0);
    // v = 0 is the bottom edge; images are uploaded top row first.
    texCoord = vec2(uv.x, 1.0 - uv.y);
    quadTint = tint;
}
