// PhotoSet: the pictures of the upload benchmarks, shared by the bare
// engine's and the page path's side so that both do the same work.
//
// A set is `count` different photo-like JPEGs of `width` x `height` in a
// folder of its own, removed with the set. They are made in a child
// process: make the set before this process first uses the image library,
// so that the benchmark's peak memory starts from the idle library.
//
// useThumbAndTextMark() gives a site the job's settings (QW_Thumb): a
// thumbnail 200 pixels wide by "Persits.Jpeg", then a text mark at the
// bottom right, as an editor sets them on the thumbnail settings page.
#pragma once

#include <string>
#include <vector>

namespace qw::test {
class SiteFixture;
}

namespace qw::bench {

class PhotoSet {
 public:
  PhotoSet(int count, int width, int height);
  ~PhotoSet();
  PhotoSet(const PhotoSet&) = delete;
  PhotoSet& operator=(const PhotoSet&) = delete;

  const std::vector<std::string>& files() const { return files_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::vector<std::string> files_;
};

void useThumbAndTextMark(qw::test::SiteFixture& site);

}  // namespace qw::bench
