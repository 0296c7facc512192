#version 330 core
// Objects in the world: they move with the camera.
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;

uniform mat4 transform;
uniform mat4 view;
uniform mat4 projection;

out vec2 texCoord;

void main()
{
    gl_Position = projection * view * transform * vec4(position, 1.0);
    // v = 0 is the bottom edge; images are uploaded top row first.
    texCoord = vec2(uv.x, 1.0 - uv.y);
}
