#version 330 core
// Screen-space quads (interface, fades, text, cursor): the camera's view is ignored.
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;

uniform mat4 transform;
uniform mat4 projection;

out vec2 texCoord;

void main()
{
    gl_Position = projection * transform * vec4(position, 1.0);
    texCoord = vec2(uv.x, 1.0 - uv.y);
}
