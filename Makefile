# Quick start:  make run   (set up and serve on http://127.0.0.1:8080/)
#               make test  (build and run every test)
#               make fuzz  (fuzz the decoders with clang; FUZZ_SECONDS=600 for a long run)
# HOST and PORT, when given, are where to listen; the first run writes them
# into the installation's qwcms.conf, later runs without them use that.
BUILD    ?= build
INSTANCE ?= instance
JOBS     ?= $(shell nproc)
LISTEN   := $(if $(HOST)$(PORT),$(or $(HOST),127.0.0.1):$(or $(PORT),8080))

.PHONY: all deps test-deps configure server build run test bench fuzz clean

all: build

# `make run` needs only what building and serving need; `make test` (and
# `make build`, the whole tree) adds GoogleTest, Google Benchmark, Chromium
# and its driver and nlohmann-json.
deps:
	@sh scripts/install-deps.sh

test-deps:
	@sh scripts/install-deps.sh --test

# Configured on every build (a second or two), so that the test targets
# appear once their libraries are installed.
configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The qwcms command and the modules, nothing else.
server: deps configure
	cmake --build $(BUILD) --target server -j $(JOBS)

build: test-deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: server
	@if [ ! -e "$(INSTANCE)/qwcms.conf" ]; then \
	  $(if $(LISTEN),QWCMS_LISTEN="$(LISTEN)") $(BUILD)/bin/qwcms init --home "$(INSTANCE)"; fi
	$(BUILD)/bin/qwcms upgrade --home "$(INSTANCE)"
	exec $(BUILD)/bin/qwcms serve --home "$(INSTANCE)" $(if $(HOST),--host "$(HOST)") $(if $(PORT),--port "$(PORT)")

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz:
	@sh scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-fuzz
