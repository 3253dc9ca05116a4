# The two commands a user needs: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-san
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: deps build build-app build-san test run bench package maps clean

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

$(SAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSTORYBOOK_SANITIZE=ON $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` needs, so `make test` stays quick on small machines.
build-app: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target storybook storybook_sounds

build-san: deps $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)

# The whole suite runs under AddressSanitizer and UndefinedBehaviorSanitizer;
# the plain executable is made too so that build/bin/storybook is always current.
test: build-app build-san
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# `make run ARGS="--site-root http://127.0.0.1:8000"` passes options on to the player.
run: build
	./scripts/run.sh $(BUILD) $(ARGS)

# The benchmarks, then the desktop player against a bare SDL program on one
# virtual X server (bench/player_vs_bare.sh), printing the ratios.
bench: build
	$(BUILD)/bin/storybook_bench
	./bench/player_vs_bare.sh $(BUILD)

# A .deb of the player (CPack), in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

# The chapters' step graphs as pictures in docs/maps/, drawn by Graphviz's dot.
maps: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target story_explorer
	./scripts/chapter-maps.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
