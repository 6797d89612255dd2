#!/usr/bin/env bash
# The JavaScript checks of the test command: ESLint (recommended rules, no
# import circles, the controller's features kept apart, the .editorconfig
# basics) and the type check of the web interface (tsc over its JSDoc).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "-- eslint"
npm run --silent lint
echo "-- tsc --checkJs"
npm run --silent typecheck
