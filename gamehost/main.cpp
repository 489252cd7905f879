// gamehost: the relay for online play, and the server of the games' pages. Reads its options and its key, then
// serves until it is stopped (SIGINT, SIGTERM).
#include <cstdio>
#include <string>

#include "gamehost/key_file.h"
#include "gamehost/options.h"
#include "gamehost/secrets.h"
#include "gamehost/server.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

using namespace gamehost;

// The rooms' names from the system's random numbers, and the seats' secrets from the relay's key.
RoomSources SourcesFrom(const RelayKey& key) {
  return {[] { return NewCode(SystemRandomBytes); }, [] { return NewRoomId(SystemRandomBytes); },
          [key](std::string_view room, std::uint32_t seat) { return SeatSecret(key, room, seat); }};
}

// The one line that says where the relay is, on standard output, which tests and scripts read for the port.
void SayListening(const Options& options, const ListenAddress& where) {
  const std::string relay = "the relay at ws://" + where.text() + "/relay";
  const std::string line =
      options.site ? "serving " + platform::escaped(*options.site) + " at http://" + where.text() + "/ and " + relay
                   : relay;
  std::printf("%s: %s\n", kProgram, line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(platform::arguments(argc, argv));
  if (!options.line.play) return platform::report(options.line);

  std::string why;
  ServerSettings settings{options.listen, std::nullopt, options.rooms, options.connections};
  if (options.site) {
    settings.site = OpenSite(*options.site, &why);
    if (!settings.site) return platform::failed(kProgram, why);
  }
  const std::optional<std::string> key_file = options.key_file ? options.key_file : DefaultKeyFile(&why);
  if (!key_file) return platform::failed(kProgram, why);
  const std::optional<RelayKey> key = LoadKey(*key_file, SystemRandomBytes, &why);
  if (!key) return platform::failed(kProgram, why);

  const auto listening = [&](const ListenAddress& where) { SayListening(options, where); };
  if (!Serve(settings, SourcesFrom(*key), listening, &why)) return platform::failed(kProgram, why);
  return 0;
}
