#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "builder/segmenter.h"

namespace utahako::builder {

// Cuts the sentences of a text into phrases on worker threads, each with a segmenter beside the
// given one, and hands them over in the order of the text, so that the chains come out as if
// one segmenter had cut them one after another. Workers keep at most a few batches ahead of
// what was taken, and leave a sentence longer than kLongestSegmenterRun to the caller, who reads
// it in runs so that its phrases are never all held at once.
class SegmentAhead
{
public:
    // Sentences in a batch, the unit a worker takes.
    static constexpr std::size_t kBatch = 64;

    // No worker when workers is 0, the text has no more than one batch, or the segmenter can
    // have none beside it: then take() cuts each sentence when it is asked for.
    SegmentAhead(Segmenter& segmenter, const std::vector<std::string>& sentences,
                 std::size_t workers);
    ~SegmentAhead();
    SegmentAhead(const SegmentAhead&) = delete;
    SegmentAhead& operator=(const SegmentAhead&) = delete;

    // The phrases of sentence i, asked for in order from 0; for a long sentence, nothing (the
    // caller reads it in runs). Rethrows what a worker's segmenter threw.
    std::vector<Phrase> take(std::size_t i);

private:
    struct Batch
    {
        std::vector<std::vector<Phrase>> phrases; // by sentence in the batch
        bool done = false;
        std::exception_ptr error;
    };

    void work(Segmenter& segmenter);
    void stop(); // the workers told to stop, and joined
    void cutBatch(Segmenter& segmenter, std::size_t batch, std::vector<std::vector<Phrase>>& out);

    Segmenter& m_segmenter;
    const std::vector<std::string>& m_sentences;
    std::vector<std::unique_ptr<Segmenter>> m_besides;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex;
    std::condition_variable m_workWaits;  // a worker waits for room ahead, or for the end
    std::condition_variable m_takerWaits; // take() waits for its batch
    std::vector<Batch> m_batches;
    std::size_t m_nextBatch = 0; // the next batch a worker takes
    std::size_t m_taken = 0;     // the batch take() is in
    std::size_t m_ahead = 0;     // batches that may be cut beyond m_taken
    bool m_stop = false;
};

} // namespace utahako::builder
