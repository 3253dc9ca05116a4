# The two commands a user needs: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-san
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
WEB_BUILD  ?= build-web
SITE       := $(WEB_BUILD)/site
# make serve: where the site is served; 127.0.0.1 unless exposed on purpose.
HOST       ?= 127.0.0.1
PORT       ?= 8080

.PHONY: deps build build-app build-san test run bench package maps clean web web-tools web-if-possible browser-deps serve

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
# With Emscripten and Chromium installed it also builds the book for the
# browser and reads it in Chromium (tests/browser); otherwise that test says
# why it was skipped.
test: build-app build-san web-if-possible browser-deps
	@rm -f $(WEB_BUILD)/browser-test.txt
	(cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)); status=$$?; \
	  cat $(WEB_BUILD)/browser-test.txt 2>/dev/null; exit $$status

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

# The book for the browser, with Debian's Emscripten: nothing is downloaded.
# The site (the page, the program, drawings and sounds) is $(SITE).
web: web-tools $(WEB_BUILD)/CMakeCache.txt
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	$(BUILD)/bin/storybook_web_site platform/web/site assets/art $(BUILD)/assets/sounds $(SITE)

# The native half of `make web`: the sounds and the tool that lays out the site.
web-tools: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target storybook_sounds storybook_web_site

$(WEB_BUILD)/CMakeCache.txt: | deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release

web-if-possible:
	@if command -v emcmake >/dev/null 2>&1; then $(MAKE) --no-print-directory web; \
	else echo "make web: skipped, no Emscripten (scripts/install-deps.sh installs it)"; fi

# playwright-core for the browser test, as its lockfile pins it (its own browser is never fetched).
browser-deps:
	@if [ ! -d tests/browser/node_modules/playwright-core ] && command -v npm >/dev/null 2>&1; then \
	  cd tests/browser && npm ci --no-audit --no-fund --loglevel=error; fi

# Serves the site for a browser on this machine; HOST=0.0.0.0 shows it to the network.
serve: web
	@echo "the book: http://$(HOST):$(PORT)/ (Ctrl-C stops)"
	python3 -m http.server $(PORT) --bind $(HOST) --directory $(SITE)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WEB_BUILD)
