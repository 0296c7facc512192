/*
 * Runs ReadPng for queued paths on a pool of worker threads, with all state guarded by one mutex.
 * Start puts a Job in jobs, which owns it, and pushes a raw pointer onto queue. It spawns a worker
 * only while there are fewer workers than both the cap and the queued jobs. Workers pop the front
 * job and decode it with the lock released. Finish stores the result and wakes every waiter on
 * finished. Take waits for a job already begun, or pulls an unbegun job off the queue and decodes
 * it itself.
 */
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/PngImage.h"
#include <SOIL/SOIL.h>
#include <algorithm>
#include <utility>

namespace KestrelEngine
{
ImageDecoder::ImageDecoder(std::size_t threads, int maxSide)
    : maxThreads(std::max<std::size_t>(threads, 1)), maxSide(maxSide)
{
}

ImageDecoder::~ImageDecoder()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Queued jobs are dropped before the workers wake, so a worker woken here sees stopping
        // and returns without starting another file.
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    for (auto& [path, job] : jobs)
    {
        // Taken jobs gave their pixels away; unstarted or failed jobs have none, so only finished
        // but untaken results are freed.
        if (!job->taken && job->image.pixels != nullptr)
        {
            SOIL_free_image_data(job->image.pixels);
        }
    }
}

std::size_t ImageDecoder::DefaultThreads()
{
    const std::size_t cores = std::thread::hardware_concurrency();
    // With 8 cores this gives 7, clamped to 4; with 2 cores it gives 1; with 0 (unknown) it also
    // gives 1.
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

void ImageDecoder::Start(const std::string& path)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (jobs.contains(path))
        {
            return;
        }
        auto job = std::make_unique<Job>();
        job->path = path;
        queue.push_back(job.get());
        jobs.emplace(path, std::move(job));
        if (workers.size() < maxThreads && workers.size() < queue.size())
        {
            workers.emplace_back([this] { Work(); });
        }
    }
    wake.notify_one();
}

DecodedImage ImageDecoder::Take(const std::string& path)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto found = jobs.find(path);
    if (found == jobs.end() || found->second->taken)
    {
        return DecodedImage{};
    }
    Job& job = *found->second;
    if (!job.begun)
    {
        // Not waited for: decoded on this thread, no worker will see it.
        job.begun = true;
        // The job leaves the queue under the lock, so no worker can pop it once begun is set.
        queue.erase(std::find(queue.begin(), queue.end(), &job));
        lock.unlock();
        DecodedImage decoded = ReadPng(job.path, maxSide);
        lock.lock();
        Finish(job, std::move(decoded));
    }
    // For a job a worker began, this blocks until that worker's Finish; for a job decoded here,
    // done is already true.
    finished.wait(lock, [&job] { return job.done; });
    job.taken = true;
    return std::move(job.image);
}

void ImageDecoder::Finish(Job& job, DecodedImage decoded)
{
    job.image = std::move(decoded);
    job.done = true;
    finished.notify_all();
}

void ImageDecoder::Work()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (true)
    {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping)
        {
            return;
        }
        Job* job = queue.front();
        queue.pop_front();
        job->begun = true;
        lock.unlock();
        DecodedImage decoded = ReadPng(job->path, maxSide);
        lock.lock();
        Finish(*job, std::move(decoded));
    }
}
} // namespace KestrelEngine
