// Runs a fuzz target without libFuzzer: every file of the seed corpus, then
// a fixed number of deterministic mutations of them (bytes flipped, cut,
// repeated, spliced). CTest runs this on every build as a smoke test; the
// real fuzzing is the libFuzzer build under clang (cmake/fuzz.cmake).
// Usage: NAME_smoke CORPUS_DIR [ITERATIONS]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    switch (rng() % 5) {
        case 0:
            if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
            break;
        case 1:
            s.resize(pick(s.size() + 1));
            break;
        case 2:
            if (!s.empty()) {
                size_t at = pick(s.size()), len = pick(std::min<size_t>(64, s.size() - at) + 1);
                s.insert(at, s.substr(at, len));
            }
            break;
        case 3: {
            const std::string& other = corpus[pick(corpus.size())];
            s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
            break;
        }
        default:
            s.insert(pick(s.size() + 1), 1, "\n\t \"#()=:,0-9.e"[rng() % 15]);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [ITERATIONS]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> corpus;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (corpus.empty()) corpus.emplace_back();
    const long iterations = argc > 2 ? std::atol(argv[2]) : 20000;
    for (const std::string& seed : corpus) run(seed);
    std::mt19937 rng(20261223);
    for (long i = 0; i < iterations; ++i) {
        std::string s = corpus[i % static_cast<long>(corpus.size())];
        for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) s = mutate(std::move(s), corpus, rng);
        run(s);
    }
    std::printf("%zu seeds and %ld mutations ran\n", corpus.size(), iterations);
    return 0;
}
