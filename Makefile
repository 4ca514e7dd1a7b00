# Quick start:  make run   (set up and serve on http://127.0.0.1:8080/)
#               make test  (build and run every test)
#               make fuzz  (fuzz the decoders with clang; FUZZ_SECONDS=600 for a long run)
# HOST and PORT, when given, are where to listen; the first run writes them
# into the installation's qwcms.conf, later runs without them use that.
BUILD    ?= build
INSTANCE ?= instance
JOBS     ?= $(shell nproc)
LISTEN   := $(if $(HOST)$(PORT),$(or $(HOST),127.0.0.1):$(or $(PORT),8080))

.PHONY: all deps build run test bench fuzz clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ ! -e "$(INSTANCE)/qwcms.conf" ]; then \
	  $(if $(LISTEN),QWCMS_LISTEN="$(LISTEN)") $(BUILD)/bin/qwcms init --home "$(INSTANCE)"; fi
	$(BUILD)/bin/qwcms upgrade --home "$(INSTANCE)"
	exec $(BUILD)/bin/qwcms serve --home "$(INSTANCE)" $(if $(HOST),--host "$(HOST)") $(if $(PORT),--port "$(PORT)")

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz:
	@sh scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-fuzz
