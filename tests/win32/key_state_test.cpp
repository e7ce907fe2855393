// filled in once the headless host lands
