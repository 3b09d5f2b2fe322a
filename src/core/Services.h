#pragma once

class EventManager;
class ConnectionManager;
class SocketIOManager;
class ResourcesLoader;
class ApplicationManager;
class FacebookPost;
class AntiSpamManager;
class Helper;

// The locator's services (Provider), each null while there is no locator: before the main
// scene's object exists, or once it has gone.
namespace services {

::EventManager* Bus();
::ConnectionManager* Connection();
::SocketIOManager* Socket();
::ResourcesLoader* Layouts();
::ApplicationManager* Application();
::FacebookPost* Posts();
::AntiSpamManager* AntiSpam();
::Helper* Formatter();
// The locator's formatter, or one with the plain settings (full digits, no suffixes) when there
// is none.
const ::Helper& FormatterOrPlain();

}  // namespace services
