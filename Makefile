# Entry points for people: `make play` and `make test` (see README.md).
JOBS ?= $(shell nproc)

.PHONY: play test deps build release debug asan test-debug bench format clean

# Until the renderer exists there is no window: play the menu scene headless.
play: deps release
	@echo "make play: no game window yet; running the start-up and menu scenes headless (scripts/play_menu.scn)"
	./build/release/app/pursuit --headless --script scripts/play_menu.scn $(ARGS)

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps asan
	ctest --preset asan -j $(JOBS)

# The same tests without sanitizers, quicker to build while working.
test-debug: deps debug
	ctest --preset debug -j $(JOBS)

deps:
	@scripts/install-deps

release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug:
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

bench: deps
	bench/run

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
