#pragma once
#include "engine/core/Component.h"
#include <cstdint>
#include <string>

namespace KestrelEngine
{
struct ProgramEntry;

// The linked GL program of one Mesh. Programs are shared through the graphics engine's program cache,
// so each pair of shader files is built once per run.
class ShaderGLSL : public Component
{
public:
    void Init() override;

    // True when this object now holds a linked program. Without a GL context nothing is built.
    bool Load(std::string vertexPath, std::string fragmentPath);

    // Cache key of a shader pair. The line feed keeps "a"+"bc" and "ab"+"c" apart.
    static std::string ProgramKey(const std::string& vertexPath, const std::string& fragmentPath);

    uint32_t program = 0;
    uint32_t vertexShader = 0;
    uint32_t fragmentShader = 0;
    // Set when the shader was compiled by this object's own build (not taken from the cache).
    bool vertexCompiled = false;
    bool fragmentCompiled = false;
    // The cache entry of the program (uniform locations, camera matrices sent); owned by the engine.
    ProgramEntry* entry = nullptr;

private:
    bool Build(const std::string& key, const std::string& vertexPath, const std::string& fragmentPath);
};
} // namespace KestrelEngine
