#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/reflect/ClassBuilder.h"

namespace services {

// Where the network time comes from: any well-known HTTPS address whose responses carry the
// standard Date header. Only the headers are read.
class VL_InternetTimeSettings : public engine::Asset {
 public:
  std::string endpoint = "https://www.google.com/generate_204";
  float timeoutSeconds = 5;  // a query that has no answer by then fails

  static void Reflect(engine::ClassBuilder<VL_InternetTimeSettings>& c) {
    c.Field("endpoint", &VL_InternetTimeSettings::endpoint).Field("timeoutSeconds", &VL_InternetTimeSettings::timeoutSeconds);
  }
};

}  // namespace services
