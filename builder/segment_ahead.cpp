#include "builder/segment_ahead.h"

#include <algorithm>

namespace utahako::builder {

SegmentAhead::SegmentAhead(Segmenter& segmenter, const std::vector<std::string>& sentences,
                           std::size_t workers)
    : m_segmenter(segmenter)
    , m_sentences(sentences)
{
    const std::size_t batches = (sentences.size() + kBatch - 1) / kBatch;
    if (batches <= 1) {
        return;
    }
    for (std::size_t i = 0; i < workers; ++i) {
        std::unique_ptr<Segmenter> beside = segmenter.beside();
        if (!beside) {
            break;
        }
        m_besides.push_back(std::move(beside));
    }
    if (m_besides.empty()) {
        return;
    }
    m_batches.resize(batches);
    m_ahead = 4 * m_besides.size();
    try {
        for (const auto& beside : m_besides) {
            m_threads.emplace_back([this, segmenter = beside.get()] { work(*segmenter); });
        }
    } catch (...) {
        stop();
        throw;
    }
}

SegmentAhead::~SegmentAhead()
{
    stop();
}

void SegmentAhead::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_workWaits.notify_all();
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void SegmentAhead::cutBatch(Segmenter& segmenter, std::size_t batch,
                            std::vector<std::vector<Phrase>>& out)
{
    const std::size_t first = batch * kBatch;
    const std::size_t end = std::min(first + kBatch, m_sentences.size());
    out.resize(end - first);
    for (std::size_t i = first; i < end; ++i) {
        if (m_sentences[i].size() <= kLongestSegmenterRun) {
            out[i - first] = segmenter.segmentPhrases(m_sentences[i]);
        }
    }
}

void SegmentAhead::work(Segmenter& segmenter)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workWaits.wait(lock, [&] {
            return m_stop || m_nextBatch >= m_batches.size() || m_nextBatch <= m_taken + m_ahead;
        });
        if (m_stop || m_nextBatch >= m_batches.size()) {
            return;
        }
        const std::size_t batch = m_nextBatch++;
        lock.unlock();
        std::vector<std::vector<Phrase>> phrases;
        std::exception_ptr error;
        try {
            cutBatch(segmenter, batch, phrases);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_batches[batch].phrases = std::move(phrases);
        m_batches[batch].error = error;
        m_batches[batch].done = true;
        m_takerWaits.notify_one();
    }
}

std::vector<Phrase> SegmentAhead::take(std::size_t i)
{
    if (m_threads.empty()) {
        return m_sentences[i].size() <= kLongestSegmenterRun
                   ? m_segmenter.segmentPhrases(m_sentences[i])
                   : std::vector<Phrase>();
    }
    const std::size_t batch = i / kBatch;
    std::unique_lock lock(m_mutex);
    if (batch != m_taken) {
        m_batches[m_taken] = Batch(); // what was taken, freed
        m_taken = batch;
        m_workWaits.notify_all();
    }
    m_takerWaits.wait(lock, [&] { return m_batches[batch].done; });
    if (m_batches[batch].error) {
        std::rethrow_exception(m_batches[batch].error);
    }
    return std::move(m_batches[batch].phrases[i - batch * kBatch]);
}

} // namespace utahako::builder
