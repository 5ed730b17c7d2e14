# Entry points for people: `make play` and `make test` (see README.md).
JOBS ?= $(shell nproc)

.PHONY: play test deps build release debug asan test-debug bench format format-check clean

# The game in a window. On a machine with no display at all (a server, CI) it
# plays the start-up and menu scenes headless instead and says so.
play: deps release
	@if [ -n "$${DISPLAY}$${WAYLAND_DISPLAY}" ]; then \
		./build/release/app/pursuit $(ARGS); \
	else \
		echo "make play: no display here; running the start-up and menu scenes headless (scripts/play_menu.scn)"; \
		./build/release/app/pursuit --headless --script scripts/play_menu.scn $(ARGS); \
	fi

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps format-check asan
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

# Every tracked C++ file as .clang-format writes it; names the files that differ.
format-check:
	@bad=$$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u); \
	if [ -n "$$bad" ]; then \
		echo "format-check: these files differ from .clang-format (make format mends them):"; \
		echo "$$bad" | sed 's/^/  /'; \
		exit 1; \
	fi

clean:
	rm -rf build
