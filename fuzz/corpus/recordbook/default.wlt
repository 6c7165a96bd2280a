"Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","1","8","1","2","70","180","Jem Harrowby","Jem Harrowby","Jem Harrowby","10","1","13","227908"
