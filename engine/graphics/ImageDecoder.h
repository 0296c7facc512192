#pragma once
#include "engine/graphics/ImageFile.h"
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KestrelEngine
{
// Decodes PNG files (ReadPng) on a few worker threads while the caller goes on; each result is
// taken once, on the caller's thread. The threads start with the first file and end with the decoder,
// which drops what was never started and frees what was never taken.
class ImageDecoder
{
public:
    // At most threads workers (at least one); images with a side over maxSide (0: none) are refused.
    explicit ImageDecoder(std::size_t threads, int maxSide = 0);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Queues path; a path already queued or decoded is not read again.
    void Start(const std::string& path);
    // path's image (its pixels malloc'd, the caller frees them with SOIL_free_image_data), waiting for its
    // worker, or decoded here when no worker has begun it. No pixels when the file cannot be used (with the
    // problem, or notPng for another decoder), when path was never started, or when it was taken already.
    DecodedImage Take(const std::string& path);
    // Workers running (for tests).
    std::size_t Workers() const { return workers.size(); }

    // Workers for the machine: one core is left to the caller, at most four are taken.
    static std::size_t DefaultThreads();

private:
    struct Job
    {
        std::string path;
        DecodedImage image;
        bool begun = false;
        bool done = false;
        bool taken = false;
    };

    void Work();
    // Under the lock.
    void Finish(Job& job, DecodedImage decoded);

    std::size_t maxThreads;
    int maxSide;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Job*> queue;
    std::map<std::string, std::unique_ptr<Job>> jobs;
    bool stopping = false;
    std::vector<std::thread> workers;
};
} // namespace KestrelEngine
