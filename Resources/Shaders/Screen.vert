#version 330 core
// Screen-space quads (interface, fades, text, cursor): the camera's view is ignored. Batched quads come
// placed already and carry their colour in tint (see World.vert).
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 tint;
layout(location = 2) in vec2 uv;

uniform mat4 transform;
uniform mat4 projection;

out vec2 texCoord;
flat out vec4 quadTint;

void main()
{
    gl_Position = projection * transform * vec4(position, 1.0);
    texCoord = vec2(uv.x, 1.0 - uv.y);
    quadTint = tint;
}
