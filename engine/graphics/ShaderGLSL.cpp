#include "engine/graphics/ShaderGLSL.h"
#include "engine/core/DataFile.h"
#include "engine/core/DebugManager.h"
#include "engine/core/Logging.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>
#include <sstream>

namespace KestrelEngine
{
namespace
{
// Whole file as text; an unreadable file gives what was read (nothing), and its compile then fails.
// refused: the file was refused as data (not a regular file, or too large), which its one line has said.
std::string ReadSource(const std::string& path, bool& readable, bool& refused)
{
    DataFile file(path, DataFile::kMaxTextBytes);
    readable = file.IsOpen();
    refused = file.Refused();
    std::stringstream text;
    if (readable)
    {
        text << file.Stream().rdbuf();
    }
    return text.str();
}

std::string TrimEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    {
        text.pop_back();
    }
    return text;
}

// Names an unreadable file, which would otherwise show only as a compile error of empty source.
std::string Unreadable(bool readable, const std::string& path)
{
    return readable ? std::string() : " (cannot read " + path + ")";
}

// Compiles one stage; on failure the message carries the info log (cut at 512 bytes).
bool CompileStage(GLenum stage, const std::string& source, GLuint& shader, std::string& log)
{
    shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
    {
        return true;
    }
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    log = TrimEnd(info);
    return false;
}

// A pair with a refused file is told of by that file's line alone, once.
bool RefusedFile(const std::string& key)
{
    GraphicsEngine::GetInstance()->reportedShaderFailures.insert(key);
    return false;
}

void ReportFailure(const std::string& key, const std::string& message)
{
    DebugManager::GetInstance()->Print(message);
    // Nothing of this pair will draw: tell the user once, not once per Mesh that retries it.
    if (GraphicsEngine::GetInstance()->reportedShaderFailures.insert(key).second)
    {
        LogError(message);
    }
}
} // namespace

void ShaderGLSL::Init()
{
    program = vertexShader = fragmentShader = 0;
    vertexCompiled = fragmentCompiled = false;
    entry = nullptr;
}

std::string ShaderGLSL::ProgramKey(const std::string& vertexPath, const std::string& fragmentPath)
{
    return vertexPath + "\n" + fragmentPath;
}

bool ShaderGLSL::Load(std::string vertexPath, std::string fragmentPath)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    const std::string key = ProgramKey(vertexPath, fragmentPath);
    const auto cached = graphics->programCache.find(key);
    if (cached != graphics->programCache.end())
    {
        program = cached->second.program;
        vertexShader = cached->second.vertexShader;
        fragmentShader = cached->second.fragmentShader;
        entry = &cached->second;
        return true;
    }
    if (!graphics->HasContext())
    {
        DebugManager::GetInstance()->Print("No GL context to build shaders " + vertexPath + " and " +
                                           fragmentPath);
        return false;
    }
    return Build(key, vertexPath, fragmentPath);
}

bool ShaderGLSL::Build(const std::string& key, const std::string& vertexPath, const std::string& fragmentPath)
{
    // A pair that failed once fails again: its files are not read a second time (a refused one would be
    // refused, and logged, again).
    if (GraphicsEngine::GetInstance()->reportedShaderFailures.count(key) != 0)
    {
        return false;
    }
    DebugManager::GetInstance()->Print("Proceeding to load shaders " + vertexPath + "and " + fragmentPath);
    // The fragment file is not read when the vertex file is missing: that compile fails first.
    bool readable = false;
    bool refused = false;
    const std::string vertexText = ReadSource(vertexPath, readable, refused);
    if (refused)
    {
        return RefusedFile(key);
    }
    std::string log;
    if (!CompileStage(GL_VERTEX_SHADER, vertexText, vertexShader, log))
    {
        ReportFailure(key, "Vertex shader " + vertexPath + " compile failed - " + log +
                               Unreadable(readable, vertexPath));
        return false;
    }
    vertexCompiled = true;
    const std::string fragmentText = ReadSource(fragmentPath, readable, refused);
    if (refused)
    {
        return RefusedFile(key);
    }
    if (!CompileStage(GL_FRAGMENT_SHADER, fragmentText, fragmentShader, log))
    {
        ReportFailure(key, "Fragment shader " + fragmentPath + " compilation failed - " + log +
                               Unreadable(readable, fragmentPath));
        return false;
    }
    fragmentCompiled = true;
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        ReportFailure(key, fragmentPath + " to the program - " + TrimEnd(info));
        return false;
    }
    ProgramEntry made{program, vertexShader, fragmentShader};
    made.transformLocation = glGetUniformLocation(program, "transform");
    made.viewLocation = glGetUniformLocation(program, "view");
    made.projectionLocation = glGetUniformLocation(program, "projection");
    made.colorLocation = glGetUniformLocation(program, "color");
    made.batchable = glGetAttribLocation(program, "tint") == 1;
    entry = &GraphicsEngine::GetInstance()->programCache.emplace(key, made).first->second;
    return true;
}
} // namespace KestrelEngine
