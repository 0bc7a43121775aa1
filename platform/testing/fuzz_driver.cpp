// Runs a fuzz target (LLVMFuzzerTestOneInput) over a fixed, reproducible set
// of inputs: every seed file as it is, then mutations of the seeds (bit
// flips, byte changes, truncation, insertion, deletion, splices). The same
// target can be linked with libFuzzer instead for open-ended runs.
//   <fuzz test> [--runs N] [--seed S] SEED_FILE_OR_FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz target linked into this program; main calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void addFile(std::vector<Bytes> &seeds, const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; an unreadable file adds an empty seed.
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts from a random seed and applies 1 to 4 random edits, each one of seven kinds and skipped
// when the bytes are too short for it.
Bytes mutate(const std::vector<Bytes> &seeds, std::mt19937 &rng)
{
    Bytes out = seeds[rng() % seeds.size()];
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const size_t size = out.size();
        switch (rng() % 7) {
        case 0: // flip a bit
            if (size)
                out[rng() % size] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1: // interesting byte
            if (size) {
                static const uint8_t values[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0x0D, 0x0A, '"', ',', '\\', '{', '}'};
                out[rng() % size] = values[rng() % sizeof(values)];
            }
            break;
        case 2: // truncate
            // rng() % size is below size, so truncation always drops at least one byte and may
            // leave none.
            if (size)
                out.resize(rng() % size);
            break;
        case 3: // insert random bytes
        {
            // at runs from 0 to size inclusive, so the new bytes can also be appended at the end.
            const size_t at = size ? rng() % (size + 1) : 0;
            const size_t n = 1 + rng() % 16;
            Bytes extra(n);
            for (auto &b : extra)
                b = uint8_t(rng());
            out.insert(out.begin() + long(at), extra.begin(), extra.end());
            break;
        }
        case 4: // delete a run
            if (size) {
                const size_t at = rng() % size;
                // The run never passes the end: with size 10 and at 8, n is 1 or 2.
                const size_t n = 1 + rng() % std::min<size_t>(size - at, 32);
                out.erase(out.begin() + long(at), out.begin() + long(at + n));
            }
            break;
        case 5: // splice with another seed
        {
            const Bytes &other = seeds[rng() % seeds.size()];
            if (!other.empty() && size) {
                // Keeps the first cut bytes, then appends the other seed from offset from to its
                // end.
                const size_t cut = rng() % size;
                const size_t from = rng() % other.size();
                out.resize(cut);
                out.insert(out.end(), other.begin() + long(from), other.end());
            }
            break;
        }
        case 6: // overwrite a 16- or 32-bit field with an extreme value
            if (size >= 4) {
                static const uint32_t extremes[] = {0, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF, 0x8000, 1};
                const uint32_t v = extremes[rng() % (sizeof(extremes) / sizeof(extremes[0]))];
                // The offset runs up to size - 4, so even a 4-byte write ends inside the buffer:
                // for size 4 the only offset is 0. A 2-byte write takes the first two bytes of the
                // value as laid out in memory.
                std::memcpy(&out[rng() % (size - 3)], &v, (rng() % 2) ? 4 : 2);
            }
            break;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    long runs = 2000;
    unsigned seed = 1;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = unsigned(std::atol(argv[++i]));
        } else if (std::filesystem::is_directory(argv[i])) {
            std::vector<std::filesystem::path> files;
            for (const auto &entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            // The files of a folder are sorted so the seed order, and with it every mutation, is
            // the same on each run.
            std::sort(files.begin(), files.end());
            for (const auto &f : files)
                addFile(seeds, f);
        } else {
            addFile(seeds, argv[i]);
        }
    }
    // With no seed given, one empty seed is added so mutate always has a seed to pick and never
    // takes a remainder by zero.
    if (seeds.empty())
        seeds.emplace_back();
    for (const Bytes &s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    // A fixed --seed gives the same mutated inputs on every run; the seeds themselves have already
    // run unchanged above.
    std::mt19937 rng(seed);
    for (long r = 0; r < runs; ++r) {
        const Bytes input = mutate(seeds, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // Reached only when the target has returned for every input.
    std::printf("fuzz: %zu seeds, %ld mutated inputs, no fault\n", seeds.size(), runs);
    return 0;
}
